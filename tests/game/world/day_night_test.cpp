// The day-night fades: volume weights, requests during a fade, the automatic alternation, the
// buttons, the material blend and the beacon lights. Frames of 1/64 s add up exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/data.h"
#include "engine/render/render.h"
#include "engine/ui/button.h"
#include "game/game_types.h"
#include "game/world/car_lights.h"
#include "game/world/cycle_material.h"
#include "game/world/day_night_cycle_manager.h"
#include "game/world/day_night_timer.h"
#include "game/world/light_alternate.h"
#include "game/world/light_day_night_activator.h"
#include "tests/game/world/pool_world.h"

namespace sw {
namespace {

// A power of two, so float sums carry no rounding error: 32 frames are exactly 0.5 s and 128 are
// exactly 2 s. The frame-exact checks below depend on it.
constexpr float kFrame = 1.0f / 64;

// A small sky with two volumes, two buttons and the cycle manager. It is built dormant and
// activated as a whole, so the manager wakes with its references set.
struct Sky : test::PoolWorld {
    DayNightCycleManager* manager = nullptr;
    PostProcessVolume* day = nullptr;
    PostProcessVolume* night = nullptr;
    Button* dayButton = nullptr;
    Button* nightButton = nullptr;

    // The timer is left out unless asked for, so the fade tests alone decide when a switch
    // happens.
    explicit Sky(bool withTimer = false) {
        GameObject& root = world.createDormantObject("DayNightCycle", nullptr);
        GameObject& d = world.createDormantObject("DayVolume", &root.transform());
        day = &d.addComponent<PostProcessVolume>();
        GameObject& n = world.createDormantObject("NightVolume", &root.transform());
        night = &n.addComponent<PostProcessVolume>();
        // Starts the sky in full day; a night fade then has its whole range to cover.
        night->weight = 0;
        dayButton = &world.createDormantObject("DayButton", &root.transform()).addComponent<Button>();
        nightButton = &world.createDormantObject("NightButton", &root.transform()).addComponent<Button>();
        manager = &root.addComponent<DayNightCycleManager>();
        manager->dayPostProcessVolume.reset(day);
        manager->nightPostProcessVolume.reset(night);
        manager->dayBtn.reset(dayButton);
        manager->nightBtn.reset(nightButton);
        if (withTimer) {
            auto& timer = root.addComponent<DayNightTimer>();
            // Called by hand before activation, because the component is added in code here.
            timer.onLoaded();
        }
        world.activateBuilt(root);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kFrame);
    }
};

TEST(DayNight, AFadeMovesBothWeightsAndEndsOneFrameShort) {
    Sky sky;
    sky.nightButton->click();
    sky.frames(64); // half of a 2-second fade
    // A fade takes 128 frames, and frame n writes (n - 1) / 128, the share that had passed before
    // that frame. After 64 frames that is 63/128, and the day weight is the remainder.
    EXPECT_FLOAT_EQ(sky.night->weight, 63.0f / 128);
    EXPECT_FLOAT_EQ(sky.day->weight, 1 - 63.0f / 128);
    EXPECT_TRUE(sky.manager->isSwitching);
    sky.frames(64);
    // The last frame writes 127/128 and ends the fade in the same step, so the weight stops short
    // of 1.
    EXPECT_FLOAT_EQ(sky.night->weight, 127.0f / 128);
    EXPECT_FLOAT_EQ(sky.day->weight, 1.0f / 128);
    EXPECT_FALSE(sky.manager->isSwitching);
    EXPECT_FLOAT_EQ(sky.manager->_timer, 0);
    sky.frames(10);
    EXPECT_FLOAT_EQ(sky.night->weight, 127.0f / 128) << "the weights stay until the next fade";
}

TEST(DayNight, ARequestDuringAFadeContinuesFromTheElapsedTime) {
    Sky sky;
    sky.manager->switchNight();
    // The elapsed time is now 32 frames, and the day request takes it over instead of starting
    // from zero.
    sky.frames(32); // a quarter of the way
    sky.dayButton->click();
    sky.frames(1);
    EXPECT_FLOAT_EQ(sky.day->weight, 32.0f / 128) << "the day fade starts part-way";
    EXPECT_FALSE(sky.manager->_switchNight);
    // 32 + 1 + 95 makes 128 frames, one full fade counted across both requests. Had the day fade
    // begun anew, it would still be running here.
    sky.frames(95);
    EXPECT_FALSE(sky.manager->isSwitching);
    EXPECT_FLOAT_EQ(sky.day->weight, 127.0f / 128);
}

TEST(DayNight, TheTimerAlternatesStartingWithNightAndWaitsOutEachFade) {
    Sky sky(true);
    // One frame less than 30 s, so the automatic switch must not have begun.
    sky.frames(30 * 64 - 1);
    EXPECT_FALSE(sky.manager->isSwitching);
    sky.frames(2);
    EXPECT_TRUE(sky.manager->_switchNight);
    // The wait for day begins when the night fade has ended: 128 frames of fade plus 1920 of
    // waiting, less 2. A timer that kept counting through the fade would have switched by now.
    sky.frames(2 * 64 + 30 * 64 - 2); // the fade, then 30 s of night less two frames
    EXPECT_FALSE(sky.manager->isSwitching);
    // Three frames span the expected switch, leaving a little room for the frame in which the
    // timer and the manager notice it.
    sky.frames(3);
    EXPECT_TRUE(sky.manager->_switchDay);
}

TEST(DayNight, MaterialsFollowTheFadeAndAreSkippedWithoutAManager) {
    Sky sky;
    auto dayLook = std::make_unique<MaterialAsset>();
    // White for day and black for night make the red channel read directly as one minus the night
    // share.
    dayLook->color = Color::white();
    dayLook->rebuild();
    auto nightLook = std::make_unique<MaterialAsset>();
    nightLook->color = Color::black();
    nightLook->rebuild();
    // The world owns the materials from here on; the cast pointers stay usable as long as sky
    // does.
    auto* dayAsset = static_cast<MaterialAsset*>(&sky.world.addAsset("DayMat", std::move(dayLook)));
    auto* nightAsset = static_cast<MaterialAsset*>(&sky.world.addAsset("NightMat", std::move(nightLook)));
    GameObject& hull = sky.world.createDormantObject("Hull", nullptr);
    auto& renderer = hull.addComponent<MeshRenderer>();
    auto& cycle = hull.addComponent<CycleMaterial>();
    cycle.dayMaterial = dayAsset;
    cycle.nightMaterial = nightAsset;
    cycle.onLoaded();
    sky.world.activateBuilt(hull);
    sky.frames(1);
    sky.manager->switchNight();
    // Frame 65 writes 64/128, so the blend is exactly half way and red is about 0.5.
    sky.frames(65);
    ASSERT_TRUE(renderer.hasMaterialInstance());
    EXPECT_NEAR(renderer.currentMaterial()->color.r, 1 - 64.0f / 128, 1e-4f);

    test::PoolWorld lone; // no manager in this World
    GameObject& other = lone.world.createObject("Hull");
    // No materials are set either; the component has to get through a frame without a manager, and
    // reaching the end is the whole check.
    other.addComponent<CycleMaterial>();
    lone.frame();
    SUCCEED();
}

TEST(DayNight, TheNightLightShowsOnlyInScenesNamedWithN) {
    for (auto [scene, on] : {std::pair{"DayMode", false}, std::pair{"NightMode", true}}) {
        test::PoolWorld w;
        // Loaded before the activator wakes, since the scene's name decides whether the light is
        // on.
        w.world.loadSceneNow(scene);
        GameObject& holder = w.world.createDormantObject("Activator", nullptr);
        GameObject& light = w.world.createDormantObject("Light", &holder.transform());
        holder.addComponent<LightDayNightActivator>().light.reset(&light);
        w.world.activateBuilt(holder);
        EXPECT_EQ(light.activeSelf(), on) << scene;
    }
}

TEST(DayNight, TheBeaconFlipsOnlyOnceMoreThanItsTimeHasGathered) {
    test::PoolWorld w;
    GameObject& beacon = w.world.createDormantObject("Beacon", nullptr);
    auto& blue = w.world.createDormantObject("Blue", &beacon.transform()).addComponent<SpriteRenderer>();
    auto& red = w.world.createDormantObject("Red", &beacon.transform()).addComponent<SpriteRenderer>();
    auto& lights = beacon.addComponent<LightAlternate>();
    lights.blue.reset(&blue);
    lights.red.reset(&red);
    w.world.activateBuilt(beacon);
    w.world.step(kFrame);
    EXPECT_TRUE(blue.enabled());
    EXPECT_FALSE(red.enabled());
    // Starts at 1 because one step has already run, giving 32 frames or exactly 0.5 s. The flip
    // needs more than that, so it comes with frame 33, at 33/64 s.
    for (int i = 1; i < 32; ++i)
        w.world.step(kFrame);
    EXPECT_TRUE(blue.enabled()) << "exactly 0.5 s gathered: no flip yet";
    w.world.step(kFrame);
    EXPECT_FALSE(blue.enabled());
    EXPECT_TRUE(red.enabled());
}

TEST(DayNight, CarLightsShowRedFirstThenFlipEveryAlternateTime) {
    test::PoolWorld w;
    GameObject& car = w.world.createDormantObject("Car", nullptr);
    auto& blue = w.world.createDormantObject("Blue", &car.transform()).addComponent<SpriteRenderer>();
    auto& red = w.world.createDormantObject("Red", &car.transform()).addComponent<SpriteRenderer>();
    auto& lights = car.addComponent<CarLights>();
    lights.blue.reset(&blue);
    lights.red.reset(&red);
    w.world.activateBuilt(car);
    w.world.step(kFrame);
    EXPECT_TRUE(red.enabled());
    EXPECT_FALSE(blue.enabled());
    // Counts from 0, unlike the beacon loop, so 33 frames have run in all and the 0.5 s limit has
    // been passed.
    for (int i = 0; i < 32; ++i)
        w.world.step(kFrame);
    EXPECT_TRUE(blue.enabled()) << "flipped after 0.5 s";
    EXPECT_FALSE(red.enabled());
}

TEST(DayNight, AFadeOfZeroSecondsIsALoadError) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "day_night_checks";
    std::filesystem::create_directories(root / "scenes");
    // Closed at the end of the statement, so the scene is complete on disk when the world reads
    // it.
    std::ofstream(root / "scenes" / "Sea.json")
        << R"({"format": 1, "objects": [{"name": "Sky", "components": [
              {"type": "DayNightCycleManager", "fields": {"changeDuration": 0}}]}]})";
    Registry registry;
    registerGameTypes(registry);
    FileContent content(registry, root.string());
    World world;
    world.setContentSource(&content);
    // A plain expectation and not an assertion, so that the test goes on to detach the content
    // source and remove the folder even when it fails.
    EXPECT_FALSE(world.loadSceneNow("Sea"));
    EXPECT_TRUE(world.log().contains(
        "Sea.json: object 'Sky', field 'DayNightCycleManager.changeDuration': must be greater than 0"));
    // The world drops its pointer to the content source before the folder behind it is deleted.
    world.setContentSource(nullptr);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace sw
