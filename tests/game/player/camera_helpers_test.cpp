/*
 * Checks the smaller camera components, the distance label and the keyboard boat on live objects.
 * Most tests build a bare world, set a component's fields and step it by sixtieths of a second;
 * those that need player input run a whole engine and feed axes or scroll each frame. Results are
 * read back from transforms, label text or the component's own fields. Where a component acts on
 * being added or enabled, the test sets up what it needs beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"
#include "game/hud/distance_traveled_ui.h"
#include "game/player/cam_orbit.h"
#include "game/player/face_toward_player_partical.h"
#include "game/player/look_at_camera.h"
#include "game/player/player_boat.h"
#include "game/player/sky_camera.h"
#include "tests/support/expect_near.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using test::expectNear;

} // namespace

// The slider starts at 0, so two steps in a row must give exactly the same position. The camera is
// then expected at the orbit radius of 10 from the player.
TEST(CameraHelpers, OrbitTurnsBySliderValueAndStandsStillAtZero) {
    World world;
    GameObject& player = world.createObject("Player");
    player.transform().setPosition({5, 0, 5});
    auto& slider = world.createObject("Speed").addComponent<Slider>();
    // Widens the slider's range so that the 250 used below lies inside it.
    slider.maxValue = 400;
    GameObject& cam = world.createObject("OrbitCamera");
    auto& orbit = cam.addComponent<CamOrbit>();
    orbit.player = &player;
    orbit.xAngle = 30;
    orbit.radius = 10;
    orbit.speedSlider = &slider;
    world.step(kFrame);
    const Vec3 still = cam.transform().position();
    world.step(kFrame);
    EXPECT_EQ(cam.transform().position(), still);
    EXPECT_NEAR(Vec3::distance(still, player.transform().position()), 10.0f, 1e-3f);
    // The slider value is added once per frame and not scaled by frame time: 4 frames of 250 make
    // the stored yaw 1000.
    slider.value = 250;
    for (int i = 0; i < 4; ++i)
        world.step(kFrame);
    EXPECT_FLOAT_EQ(orbit.yAngle, 1000.0f) << "the stored yaw is not wrapped";
    // Applied yaw 1000 mod 360 = 280: the camera stands behind that direction.
    expectNear(cam.transform().position(),
               player.transform().position() - Quat::euler(30, 280, 0) * Vec3::forward() * 10.0f);
}

// The two LookAt modes depend on where the object stands: from (0, 0, 10) the camera lies toward
// -z. The two CameraForward modes ignore position and copy the camera's own direction, here +x, or
// its opposite.
TEST(CameraHelpers, LookAtCameraModesFaceTowardOrAwayFromTheMainCamera) {
    using Mode = game_scripts::LookAtCamera::Mode;
    struct Case {
        Mode mode;
        Vec3 forward;
    };
    // Main camera at the origin looking along +x; the object at (0, 0, 10).
    const Case cases[] = {{Mode::LookAt, {0, 0, -1}},
                          {Mode::LootAtInverted, {0, 0, 1}},
                          {Mode::CameraForward, {1, 0, 0}},
                          {Mode::CameraForwardInverted, {-1, 0, 0}}};
    for (const Case& c : cases) {
        // A new world for each mode leaves exactly one camera to be found as the main one.
        World world;
        GameObject& camera = world.createObject("MainCamera");
        camera.setTag("MainCamera");
        camera.addComponent<Camera>();
        // A yaw of 90 turns the default forward, +z, to +x.
        camera.transform().setRotation(Quat::euler(0, 90, 0));
        GameObject& sign = world.createObject("Sign");
        sign.transform().setPosition({0, 0, 10});
        sign.addComponent<game_scripts::LookAtCamera>().mode = c.mode;
        world.step(kFrame);
        expectNear(sign.transform().forward(), c.forward);
    }
}

// No camera is assigned to the effect; after one step it holds the tagged one. That camera is
// straight overhead, so the effect's forward must be straight up.
TEST(CameraHelpers, EffectFacesTheMainCameraFoundOnItsFirstFrame) {
    World world;
    GameObject& camera = world.createObject("MainCamera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 10, 0});
    GameObject& effect = world.createObject("Splash");
    auto& face = effect.addComponent<FaceTowardPlayerPartical>();
    world.step(kFrame);
    EXPECT_EQ(face.cam.get(), camera.getComponent<Camera>());
    expectNear(effect.transform().forward(), {0, 1, 0});
}

// A positive scroll brings the camera closer. Twenty large scrolls each way run far past the
// limits, so the distance must stop at exactly 10 and 50, starting from 30.
TEST(CameraHelpers, SkyCameraZoomStaysInRangeAndGlidesWithTheAxes) {
    Engine engine;
    World& world = engine.world();
    GameObject& cam = world.createObject("SkyCamera");
    auto& sky = cam.addComponent<SkyCamera>();
    EXPECT_EQ(sky.currentDistance, 30.0f);
    // Sets the axis anew on every frame, and feeds a scroll only when there is one.
    auto frame = [&](float h, float wheel) {
        engine.frame(kFrame, [&](Input& input) {
            input.setAxisInput(Input::kHorizontal, h);
            if (wheel != 0) input.feedScroll(wheel);
        });
    };
    for (int i = 0; i < 20; ++i)
        frame(0, 100);
    EXPECT_EQ(sky.currentDistance, 10.0f);
    for (int i = 0; i < 20; ++i)
        frame(0, -100);
    EXPECT_EQ(sky.currentDistance, 50.0f);
    // One second of full input is long enough for the speed to reach its limit of 10.
    for (int i = 0; i < 60; ++i)
        frame(1, 0);
    EXPECT_NEAR(sky.velocity.x, 10.0f, 1e-3f);
    EXPECT_GT(sky.position.x, 0.0f);
    // The camera hangs back from the moving point along its own view by the current distance,
    // still 50 from the last scroll.
    expectNear(cam.transform().position(), sky.position - cam.transform().forward() * 50.0f);
}

// From 1000 up the distance reads in kilometres, below that in metres, with two decimals either
// way: 1234.5 gives "1.23 km" and 999 gives "999.00 m".
TEST(DistanceLabel, ShowsTheRunDistanceEachTimeItIsEnabled) {
    World world;
    auto& target = static_cast<TargetSo&>(world.addAsset("PlayerTarget", std::make_unique<TargetSo>()));
    GameObject& labelObject = world.createObject("DistanceLabel");
    auto& text = labelObject.addComponent<Text>();
    // Switched off before the label component is added, so the first enabling happens with the
    // target and text assigned and a distance to show.
    labelObject.setActive(false);
    auto& label = labelObject.addComponent<DistanceTraveledUI>();
    label.targetSo = &target;
    label.text = &text;
    target.distance = 1234.5f;
    labelObject.setActive(true);
    EXPECT_EQ(text.text, "1.23 km");
    target.distance = 20;
    world.step(kFrame);
    EXPECT_EQ(text.text, "1.23 km") << "not updated while it stays enabled";

    label.refreshEvery = 0.25f; // the in-run HUD's label
    // Off and on again, so the label starts afresh with the refresh interval set.
    labelObject.setActive(false);
    labelObject.setActive(true);
    target.distance = 999;
    // 20 frames are a third of a second, longer than the 0.25 interval, so at least one refresh
    // falls within them.
    for (int i = 0; i < 20; ++i)
        world.step(kFrame);
    EXPECT_EQ(text.text, "999.00 m") << "refreshed while up";
}

TEST(KeyboardBoat, PushesAheadAndTurnsWithTheHorizontalAxis) {
    Engine engine;
    World& world = engine.world();
    GameObject& boat = world.createObject("KeyboardBoat");
    // Added before PlayerBoat, which already holds this body right after it is added.
    auto& body = boat.addComponent<Rigidbody>();
    body.useGravity = false;
    auto& keyboard = boat.addComponent<PlayerBoat>();
    EXPECT_EQ(keyboard.rb.get(), &body);
    engine.run(30, kFrame, [](Input& input) { input.setAxisInput(Input::kHorizontal, 1); });
    // The turn value builds up while the axis is held, and passes 0.9 within the 30 frames.
    EXPECT_GT(keyboard.rotationNormalized, 0.9f);
    EXPECT_GT(body.velocity().length(), 0.0f);
    const Vec3 euler = boat.transform().eulerAngles();
    EXPECT_GT(euler.y, 30.0f) << "yaw grows by up to 30 degrees per step";
    // The lean follows the present turn value and does not pile up from step to step as the yaw
    // does.
    EXPECT_NEAR(euler.z, 360.0f - 30.0f * keyboard.rotationNormalized, 1.0f) << "leans into the turn";
}
