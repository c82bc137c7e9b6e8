/*
 * Starts the real play scene from the project's assets and checks that saved shop choices, or
 * their absence, show up in the boat, its handling, the music and the steering wheel. The fixture
 * builds the services first, then writes the choices to the save store, and only then loads the
 * scene, because the scene takes its choices from there while starting. A short run follows, so
 * the tests look at a scene that is already going. Another test puts an island ahead of the boat
 * and looks for the danger warning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/art/game_audio_bank.h"
#include "game/data/shop_elements_so.h"
#include "game/game_types.h"
#include "game/player/player_boat_controller.h"
#include "game/save/save_data.h"
#include "game/save/save_data_manager.h"
#include "tests/support/assets_root.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using test::assetsRoot;

// The game's play scene after the shops saved some choices (a store kept in memory).
struct PlayStart {
    // Members are destroyed in reverse order, so those that others are built on come first: the
    // registry before the content made from it, and the log before the audio manager that holds
    // it.
    Registry registry;
    std::unique_ptr<FileContent> content;
    Input input;
    Log audioLog;
    AudioManager audio{std::make_unique<RecordingAudioBackend>(), audioLog};
    // The UI router outlives the World (its canvases leave it as the World unloads), the physics
    // and animation systems do not.
    std::unique_ptr<UiSystem> ui;
    World world;
    PhysicsSystem physics{world};
    AnimationSystem animation{world};

    using Saved = std::vector<std::pair<std::string, std::string>>;
    // The order matters: content source and services before any object is made, saved choices
    // before the scene is loaded.
    explicit PlayStart(const Saved& saved) {
        registerGameTypes(registry);
        content = std::make_unique<FileContent>(registry, assetsRoot());
        world.setContentSource(content.get());
        world.services().provide<Input>(input);
        ui = std::make_unique<UiSystem>(world, input);
        world.services().provide<UiSystem>(*ui);
        addGameAudioBank(audio, world.log());
        world.services().provide<AudioManager>(audio);
        world.createObject("SaveDataManager").addComponent<SaveDataManager>().runtimeOnly = true;
        for (const auto& [key, value] : saved)
            SaveData::setString(world, key, value);
        EXPECT_TRUE(world.loadSceneNow("DayMode")) << world.log().lines().back().text;
        // Six frames, so that start-up work done in the first steps is finished before a test
        // looks.
        run(0.1f);
    }
    // This body runs before any member is destroyed, so the World is detached from the content
    // source before it unloads.
    ~PlayStart() { world.setContentSource(nullptr); }
    void run(float seconds) {
        // Rounded, not truncated: the division can land just under a whole number and would then
        // lose a frame.
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i)
            world.step(kFrame);
    }
    GameObject& boat() { return *world.find("PlayerBoat"); }
    const BoatDetail& detail(std::string_view key) {
        return *world.asset<ShopElementsSO>("ShopElementsSO")->getBoatTemplateByKey(key);
    }
    // Takes the first direct child of the boat that has a mesh. An empty result means that no
    // child has one, which fails the comparison instead of crashing.
    std::string boatMesh() {
        for (Transform* child : boat().transform().children())
            if (auto* mesh = child->gameObject().getComponent<MeshRenderer>()) return mesh->mesh;
        return {};
    }
    std::string playingMusic() { return audio.currentMusic(); }
    std::string wheelSprite() {
        return world.find("InGameUICanvas/SteeringWheel")->getComponent<Image>()->sprite;
    }
};

} // namespace

TEST(PlayStart, TheChosenBoatSailsWithItsBonusesToTheChosenMusicUnderTheChosenWheel) {
    PlayStart game(
        {{"BoatSelected", "Boat_2"}, {"MusicSelected", "Boat_1"}, {"SteeringSelected", "Steering_3"}});
    const auto* controller = game.boat().getComponent<PlayerBoatController>();
    const BoatDetail& boat2 = game.detail("Boat_2");
    // The expected value is built from the catalogue entry, so retuning the boat's bonuses does
    // not break the test.
    EXPECT_FLOAT_EQ(controller->currentSpeed, controller->defaultSpeed + boat2.increasedSpeed);
    EXPECT_FLOAT_EQ(controller->currentRotationSensitivity,
                    controller->defaultRotationSensitivity + boat2.increasedRotationSpeed);
    EXPECT_FLOAT_EQ(controller->currentSpeedRecoverRate,
                    controller->defaultSpeedRecoverRate + boat2.increasedSpeedRecoverRate);
    EXPECT_EQ(game.boatMesh(), "boat/Boat_2");
    EXPECT_EQ(game.playingMusic(), nameOf(game.detail("Boat_1").backgroundMusic))
        << "music chosen on its own";
    EXPECT_EQ(game.wheelSprite(), "wheel/Steering_3");
}

TEST(PlayStart, AFreshInstallAndAnUnknownChoiceBothSailTheFirstBoat) {
    // The first pass saves nothing at all. The second saves a boat and a wheel that the catalogue
    // does not have. Both have to fall back to the first of each.
    for (std::string_view boat : {"", "Boat_9"}) {
        PlayStart game(boat.empty() ? PlayStart::Saved{}
                                    : PlayStart::Saved{{"BoatSelected", std::string(boat)},
                                                       {"SteeringSelected", "Nope"}});
        EXPECT_EQ(game.boatMesh(), "boat/Boat_1") << boat;
        EXPECT_EQ(game.playingMusic(), nameOf(game.detail("Boat_1").backgroundMusic)) << boat;
        EXPECT_EQ(game.wheelSprite(), "wheel/Steering_1") << boat;
        // The log line is expected in the second pass alone: a fresh install is normal and must
        // not be reported.
        EXPECT_EQ(game.world.log().contains("'Boat_9' is not in the boat catalogue"), !boat.empty());
    }
}

TEST(PlayStart, AnIslandThirtyUnitsAheadRaisesTheWarningOneFiftyAheadDoesNot) {
    for (float distance : {30.0f, 50.0f}) {
        PlayStart game(PlayStart::Saved{});
        GameObject& island = game.world.createObject("Island");
        // The layer is looked up by name in the loaded scene's table, so the test does not depend
        // on its index.
        island.setLayer(game.world.layers().indexOf("Island"));
        const Transform& boat = game.boat().transform();
        // Measured from the boat to the centre of the island. The box is 6 units wide, so its near
        // side is at least 3 units closer.
        island.transform().setPosition(boat.position() + boat.forward() * distance);
        island.addComponent<BoxCollider>().setSize({6, 6, 6});
        game.run(0.3f);
        GameObject* warning = game.world.find("InGameUICanvas/DangerWarning/DangerImage");
        // 40 merely separates the two distances tried. A warning object that cannot be found
        // counts as a warning not raised.
        EXPECT_EQ(warning != nullptr, distance < 40) << distance;
    }
}
