/*
 * Sails the real play scene without a display and checks the course, the speed, the sea tiles and
 * the tracked distance. One test drives the engine itself, feeding a touch into each frame and
 * summing the boat's path on its own as a reference. The other starts the whole app with a touch
 * script and looks at the boat after the run. Both drag to the right, wait for the turn to finish,
 * then measure travel against the rest speed of 11.25 units a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

#include "app/game_app.h"
#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"
#include "game/data/target_so.h"
#include "game/game_types.h"
#include "game/player/finger_gestures.h"
#include "game/player/player_boat_controller.h"
#include "game/world/floor_manager.h"
#include "game/world/object_pooler_v2.h"
#include "tests/support/assets_root.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Grid spacing of the sea in world units. A tile's cell is its position divided by this and
// rounded.
constexpr float kTile = 100.0f;

using test::assetsRoot;

// The play scene on a headless phone, with the engine systems it needs.
struct DayMode {
    // Members are destroyed in reverse order, so the engine and its world go before the content
    // they load from, and the content before the registry it was built with.
    Registry registry;
    std::unique_ptr<FileContent> content;
    Engine engine;
    World* world = &engine.world();
    Input& input = engine.input();
    GameObject* boat = nullptr;
    TargetSo* target = nullptr;
    // The boat's path, summed frame by frame from the first frame.
    float path = 0;

    // Types are registered and the content source set before the scene is loaded from them. A
    // failed load does not end the constructor, so a test must check the boat and target pointers
    // before using them.
    DayMode() {
        registerGameTypes(registry);
        content = std::make_unique<FileContent>(registry, assetsRoot());
        world->setContentSource(content.get());
        const bool loaded = world->loadSceneNow("DayMode");
        EXPECT_TRUE(loaded) << (world->log().lines().empty() ? "" : world->log().lines().back().text);
        boat = world->find("PlayerBoat");
        target = world->asset<TargetSo>("PlayerTarget");
    }
    // Runs one engine frame and adds the straight distance the boat moved in it. Movement during
    // the very first frame is left out of the sum.
    void frame(const Engine::Feed& feed = {}) {
        const Vec3 before = boat ? boat->transform().position() : Vec3{};
        engine.frame(kFrame, feed);
        if (boat && world->time().frameCount() > 1)
            path += Vec3::distance(before, boat->transform().position());
    }
    // Each touch event takes a whole frame, always with finger 0, so a drag is a series of calls.
    void touch(TouchPhase phase, Vec2 at) {
        frame([&](Input& in) { in.feedTouch(0, phase, at); });
    }
    Vec3 sail(float seconds) {
        // Rounded because the float division can land just under a whole number; cutting it off
        // would lose a frame.
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i)
            frame();
        return boat->transform().position();
    }
    // Turns the tiles into a set of cells and checks that each lies on the grid. Two tiles on one
    // cell merge into a single entry, which the caller notices by comparing sizes.
    std::set<std::pair<long, long>> tileCells() const {
        std::set<std::pair<long, long>> out;
        for (const auto& f : FloorManager::instance(*world)->floors()) {
            const Vec3 p = f->transform().position();
            EXPECT_NEAR(p.x, std::round(p.x / kTile) * kTile, 1e-3f) << "tile off the grid";
            EXPECT_NEAR(p.z, std::round(p.z / kTile) * kTile, 1e-3f) << "tile off the grid";
            out.insert({std::lround(p.x / kTile), std::lround(p.z / kTile)});
        }
        return out;
    }
    // Every cell within the streaming radius of the tile the boat is on holds a tile.
    void expectSeaAroundTheBoat() const {
        const FloorManager* manager = FloorManager::instance(*world);
        const auto cells = tileCells();
        EXPECT_EQ(cells.size(), manager->floors().size()) << "two tiles on one cell";
        const Vec3 p = boat->transform().position();
        const long bx = std::lround(p.x / kTile), bz = std::lround(p.z / kTile);
        // Half-width in cells of the square to search, rounded up past the radius: a radius of 250
        // would give 2 + 1 = 3 cells each way.
        const int reach = manager->spawnRadius / int(kTile) + 1;
        // The square's corners lie beyond the radius, so the distance test picks out the circle; a
        // cell exactly at the radius is not required.
        for (long x = bx - reach; x <= bx + reach; ++x)
            for (long z = bz - reach; z <= bz + reach; ++z)
                if (std::hypot(float(x - bx) * kTile, float(z - bz) * kTile) < float(manager->spawnRadius)) {
                    EXPECT_TRUE(cells.count({x, z}))
                        << "no tile at " << x << "," << z << " around " << bx << "," << bz;
                }
    }
};

} // namespace

TEST(DayMode, ADragToTheRightSailsEastAtRestSpeedOverAStreamingSea) {
    DayMode game;
    ASSERT_NE(game.boat, nullptr);
    ASSERT_NE(game.target, nullptr);
    // Open water: nothing spawns to ram or stop the boat while it is measured.
    if (GameObject* spawners = game.world->find("Spawners")) spawners->setActive(false);
    game.frame();
    game.expectSeaAroundTheBoat();
    const ObjectPoolerV2* pooler = ObjectPoolerV2::instance(*game.world);
    ASSERT_NE(pooler, nullptr);
    EXPECT_EQ(pooler->copiesMadeAfterStart(), 0) << "the pool holds the whole layout";

    game.touch(TouchPhase::Began, {540, 960});
    // Ten moves of 20 pixels take the finger from 540 to 740 at constant height, a heading of 90.
    for (int i = 1; i <= 10; ++i)
        game.touch(TouchPhase::Moved, {540.0f + 20.0f * float(i), 960});
    EXPECT_TRUE(game.world->find("InGameUICanvas/JoystickKnob")->getComponent<Image>()->enabled());
    game.touch(TouchPhase::Ended, {740, 960});
    const auto* gestures = game.world->find("TouchInput")->getComponent<FingerGestures>();
    // The angle outlasts the release, and the boat goes on steering by it during the touch-free
    // frames below.
    EXPECT_FLOAT_EQ(gestures->angle, 90.0f);

    // Time for the turn and the acceleration to settle; measured earlier, the distances below
    // would include the curve.
    game.sail(30.0f);
    EXPECT_NEAR(game.boat->transform().eulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(game.boat->getComponent<PlayerBoatController>()->acceleration, 1.5f);
    const Vec3 before = game.boat->transform().position();
    // 4 seconds at 11.25 make 45 units.
    Vec3 at = game.sail(4.0f);
    EXPECT_NEAR(at.x - before.x, 45.0f, 0.05f) << "11.25 units per second";
    EXPECT_NEAR(at.z - before.z, 0.0f, 0.05f);

    // Far enough east to have crossed several tiles: the sea moved with the boat.
    at = game.sail(60.0f);
    // 94 seconds at rest speed would be about 1050 units, so 800 leaves room for the opening turn
    // and still spans eight tiles.
    EXPECT_GT(at.x, 800.0f);
    game.expectSeaAroundTheBoat();
    EXPECT_EQ(pooler->copiesMadeAfterStart(), 0) << "no tile created after the start";
    // Compares the game's own distance with the sum kept by frame(), so the curved part counts as
    // well.
    EXPECT_NEAR(game.target->distance, game.path, 0.05f) << "the tracked distance matches the path";
}

TEST(DayMode, TheHeadlessAppSailsAScriptedDragToTheRight) {
    const std::string script = ::testing::TempDir() + "/drag_right.jsonl";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the app opens it. Each line is one event with its time in seconds.
    std::ofstream(script) << R"({"t":0.5,"touch":"began","x":540,"y":960}
{"t":0.6,"touch":"moved","x":600,"y":960}
{"t":0.7,"touch":"moved","x":740,"y":960}
{"t":0.8,"touch":"ended","x":740,"y":960}
)";
    AppOptions o;
    o.headless = true;
    o.dataDir = ::testing::TempDir() + "/day_mode_data";
    o.scene = "DayMode";
    o.script = script;
    // The drag ends at 0.8 seconds, which leaves over 39 for the boat to settle on its course.
    o.seconds = 40;
    GameApp app(o, assetsRoot());
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    // Open water: nothing spawns to ram or stop the boat while it is measured.
    if (GameObject* spawners = app.world().find("Spawners")) spawners->setActive(false);
    EXPECT_EQ(app.run(), 0);
    GameObject* boat = app.world().find("PlayerBoat");
    ASSERT_NE(boat, nullptr);
    EXPECT_NEAR(boat->transform().eulerAngles().y, 90.0f, 0.01f);
    const Vec3 before = boat->transform().position();
    // The engine can be stepped further after run() returns; these 60 frames are the measured
    // second.
    app.engine().run(60, kFrame);
    EXPECT_NEAR(boat->transform().position().x - before.x, 11.25f, 0.01f);
    const TargetSo* target = app.world().asset<TargetSo>("PlayerTarget");
    ASSERT_NE(target, nullptr);
    // Under way from the start: a short run north while turning, then east.
    const float displacement = Vec3::distance(boat->transform().position(), {});
    // A path cannot be shorter than the straight line between its ends, nor longer than 41 seconds
    // at rest speed: 40 from the run and one from the extra frames.
    EXPECT_GE(target->distance, displacement);
    EXPECT_LE(target->distance, 11.25f * 41.0f);
    for (const LogLine& line : app.world().log().lines())
        EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}
