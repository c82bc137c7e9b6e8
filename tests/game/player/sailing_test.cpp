/*
 * Sails a boat in a bare world, with no scene or asset files, and checks how it turns, gathers
 * speed and reports its distance, then how the cameras follow it. The heading goes in through the
 * gesture component, the controller moves the boat from it, and a shared target asset carries the
 * boat's transform and travelled distance to the cameras. Nothing happens between steps, so the
 * tests set a value, step the world and read the result. The mini-map tests use a camera alone and
 * vary the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/data/target_so.h"
#include "game/player/camera_follow.h"
#include "game/player/finger_gestures.h"
#include "game/player/mini_map.h"
#include "game/player/player_boat_controller.h"
#include "game/player/set_target.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The smallest set that sails: a target asset, an input source and a boat, joined by hand. Tests
// steer by writing the gesture angle in degrees, where 0 is +z and 90 is +x.
struct Harbour {
    World world;
    TargetSo* target = nullptr;
    GameObject* boat = nullptr;
    FingerGestures* gestures = nullptr;
    PlayerBoatController* controller = nullptr;

    Harbour() {
        // addAsset() returns the base type. The cast is valid because the object passed in is a
        // TargetSo.
        target = &static_cast<TargetSo&>(world.addAsset("PlayerTarget", std::make_unique<TargetSo>()));
        gestures = &world.createObject("TouchInput").addComponent<FingerGestures>();
        boat = &world.createObject("PlayerBoat");
        boat->addComponent<SetTarget>().target = target;
        controller = &boat->addComponent<PlayerBoatController>();
        controller->fingerGestures = gestures;
    }
    void run(float seconds) {
        const int frames = int(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i)
            world.step(kFrame);
    }
};

} // namespace

TEST(Sailing, HeadingNinetySailsEastAtElevenAndAQuarterUnitsPerSecond) {
    Harbour h;
    h.gestures->angle = 90.0f;
    h.run(30.0f); // gather speed and finish the turn
    EXPECT_NEAR(h.boat->transform().eulerAngles().y, 90.0f, 0.01f);
    // Despite its name this is a factor on the boat's speed. It climbs while sailing and stops at
    // exactly 1.5.
    EXPECT_EQ(h.controller->acceleration, 1.5f);
    const Vec3 before = h.boat->transform().position();
    const float distanceBefore = h.target->distance;
    h.run(2.0f);
    const Vec3 moved = h.boat->transform().position() - before;
    // 11.25 units per second for 2 seconds. The z check shows that no sideways drift is left over
    // from the turn.
    EXPECT_NEAR(moved.x, 22.5f, 1e-2f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-2f);
    EXPECT_NEAR(h.target->distance - distanceBefore, 22.5f, 1e-2f) << "tracked distance follows the path";
}

TEST(Sailing, TrackedDistanceMatchesThePathWhateverTheFrameRate) {
    // The same 4 seconds cut into 120, 240 and 576 steps. The distance must not depend on the cut.
    for (float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        Harbour h;
        h.gestures->angle = 0.0f;
        // Starts at the full factor and so skips the build-up. The run then covers 4 x 11.25 = 45
        // units.
        h.controller->acceleration = 1.5f;
        Vec3 last = h.boat->transform().position();
        float path = 0.0f;
        for (int i = 0; i < int(std::lround(4.0f / frame)); ++i) {
            h.world.step(frame);
            // Adds up the straight piece covered in each step, as an independent measure to hold
            // the tracked distance against.
            path += Vec3::distance(last, h.boat->transform().position());
            last = h.boat->transform().position();
        }
        EXPECT_NEAR(h.target->distance, path, 1e-3f) << frame;
        EXPECT_NEAR(h.target->distance, 45.0f, 0.3f) << frame;
    }
}

TEST(Sailing, RunStartsFromRestAndSpeedRecoversInThreeSeconds) {
    Harbour h;
    EXPECT_EQ(h.controller->acceleration, 0.0f);
    h.run(1.5f);
    // The factor grows by 0.5 per second, so half of the three seconds gives half of 1.5.
    EXPECT_NEAR(h.controller->acceleration, 0.75f, 0.02f);
    h.run(1.6f);
    // After 3.1 seconds plain growth would reach 1.55. The exact comparison shows that it is held
    // at the top.
    EXPECT_EQ(h.controller->acceleration, 1.5f);
}

TEST(Sailing, DefaultsAreCopiedWhenEnabled) {
    Harbour h;
    // The values are changed while the boat is inactive, because enabling is the moment the
    // current values are taken as the new defaults.
    h.boat->setActive(false);
    h.controller->currentSpeed = 2.0f;
    h.controller->currentSpeedRecoverRate = 0.75f;
    h.controller->currentRotationSensitivity = 3.0f;
    h.boat->setActive(true);
    EXPECT_EQ(h.controller->defaultSpeed, 2.0f);
    EXPECT_EQ(h.controller->defaultSpeedRecoverRate, 0.75f);
    EXPECT_EQ(h.controller->defaultRotationSensitivity, 3.0f);
}

TEST(Sailing, NonFiniteHeadingOrSpeedFactorKeepsTheLastGoodValue) {
    Harbour h;
    h.gestures->angle = 90.0f;
    // Gives the controller a valid heading to fall back on before the bad values arrive.
    h.run(5.0f);
    // NaN and infinity spread through arithmetic: once in the position or the distance, they would
    // stay there for the rest of the run.
    h.gestures->angle = std::numeric_limits<float>::quiet_NaN();
    h.controller->acceleration = std::numeric_limits<float>::infinity();
    h.run(1.0f);
    const Transform& t = h.boat->transform();
    EXPECT_TRUE(t.position().isFinite());
    EXPECT_TRUE(t.rotation().isFinite());
    EXPECT_TRUE(std::isfinite(h.controller->acceleration));
    EXPECT_TRUE(std::isfinite(h.target->distance));
    // The gesture angle is still NaN here, so the boat can only finish at 90 by remembering the
    // earlier heading.
    h.run(30.0f);
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 0.05f) << "kept turning toward the last valid heading";
}

TEST(TargetTracking, PositionIsZeroUntilTrackedAndBlursOnlyWithDizzy) {
    World world;
    auto& target = static_cast<TargetSo&>(world.addAsset("PlayerTarget", std::make_unique<TargetSo>()));
    EXPECT_EQ(target.position(), Vec3::zero());
    GameObject& boat = world.createObject("PlayerBoat");
    boat.transform().setPosition({3, 1, 4});
    auto& set = boat.addComponent<SetTarget>();
    set.target = &target;
    // A leftover from an earlier run, put there so that the reset in the first step can be seen.
    target.distance = 99;
    world.step(kFrame);
    EXPECT_EQ(target.transform(), &boat.transform());
    EXPECT_EQ(target.distance, 0.0f) << "a new scene starts the run's distance again";
    // Two separate reads are compared. Without dizziness they agree. Once it is applied, each read
    // is blurred on its own, so two reads in a row differ.
    EXPECT_EQ(target.position(), target.position());
    set.dizzy = 0.5f;
    set.overrideDizzy();
    EXPECT_NE(target.position(), target.position());
    world.step(kFrame);
    EXPECT_EQ(target.distance, 0.0f) << "standing still adds nothing";
    world.destroy(boat);
    // After the boat is destroyed, the step has to clear the target's transform, or the asset
    // would keep pointing at an object that is gone.
    world.step(kFrame);
    EXPECT_EQ(target.transform(), nullptr);
    EXPECT_EQ(target.position(), Vec3::zero());
}

TEST(CameraRig, FollowsTheBoatAlongAFixedViewAndShakesOnlyWhenAsked) {
    Harbour h;
    GameObject& cameraObject = h.world.createObject("MainCamera");
    auto& camera = cameraObject.addComponent<CameraFollow>();
    camera.target = h.target;
    // Small on purpose: it is the share by which a shake pushes the camera out, as the 120 below
    // shows, and not the length of the shake.
    camera.vibrateDuration = 0.2f;
    h.gestures->angle = 90.0f;
    h.run(3.0f);
    const Vec3 boat = h.boat->transform().position();
    const Vec3 cam = cameraObject.transform().position();
    // Physics-step placement ran before the boat's last move at most one step ago.
    EXPECT_NEAR(Vec3::distance(cam, boat), 100.0f, 0.5f);
    // The boat heads east, yet the camera still looks 45 degrees down toward +z: the view does not
    // turn with the boat.
    EXPECT_NEAR((cameraObject.transform().forward() - Vec3(0, -0.70710677f, 0.70710677f)).length(), 0.0f,
                1e-3f);

    CameraFollow::vibrate(h.world, 0.0f, 5.0f);
    EXPECT_EQ(CameraShake::of(h.world).duration, 0.0f) << "no shake without a duration";
    CameraFollow::vibrate(h.world, 0.4f, 0.1f);
    h.world.step(kFrame);
    // 100 x (1 + 0.2). Neither the 0.4 nor the 0.1 passed to vibrate() enters the distance. The
    // 0.4 is the duration, over by the time of the next check.
    EXPECT_FLOAT_EQ(camera.radius, 120.0f);
    h.run(0.5f);
    EXPECT_EQ(camera.radius, 100.0f);
}

// An untracked target reports position zero. A camera that used it would jump to a pose around the
// origin, so both cameras have to check for a target first.
TEST(CameraRig, CameraStaysWithoutATarget) {
    World world;
    auto& target = static_cast<TargetSo&>(world.addAsset("PlayerTarget", std::make_unique<TargetSo>()));
    GameObject& cameraObject = world.createObject("MainCamera");
    cameraObject.transform().setPosition({1, 2, 3});
    cameraObject.addComponent<CameraFollow>().target = &target;
    GameObject& mapObject = world.createObject("MiniMapCamera");
    mapObject.transform().setPosition({0, 50, 0});
    mapObject.addComponent<MiniMap>().targetSo = &target;
    for (int i = 0; i < 10; ++i)
        world.step(kFrame);
    EXPECT_EQ(cameraObject.transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(mapObject.transform().position(), Vec3(0, 50, 0));
}

// The scene's mini-map: a square in the top-right corner of the reference phone.
TEST(CameraRig, MiniMapStaysASquareInTheSafeAreaOnAnyScreen) {
    // Fractions of the screen as x, y, width and height. On 1080 x 1920 the sides are 302.4 and
    // 303.36 pixels, so the shorter one sets the square.
    const Vec4 designed{0.7f, 0.8f, 0.28f, 0.158f};
    struct Case {
        int width, height;
        Screen::Insets insets;
    };
    const Case cases[] = {
        {1080, 1920, {}},
        {1170, 2532, {}},
        {1536, 2048, {}},
        {1080, 2400, {0, 0, 0, 63}},
        {1170, 2532, {30, 40, 141, 102}},
    };
    for (const Case& c : cases) {
        World world;
        world.screen().width = c.width;
        world.screen().height = c.height;
        world.screen().safeInsets = c.insets;
        GameObject& mapObject = world.createObject("MiniMapCamera");
        Camera& camera = mapObject.addComponent<Camera>();
        camera.viewportRect = designed;
        mapObject.addComponent<MiniMap>();
        world.step(kFrame);
        // The second step starts from a viewport that is already fitted. A fit that took its own
        // result as input would shift or shrink here.
        world.step(kFrame);
        const Vec4 v = camera.viewportRect;
        // Back to pixels, with y counted from the bottom of the screen.
        const float x = v.x * c.width, y = v.y * c.height, w = v.z * c.width, h = v.w * c.height;
        const std::string at = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_NEAR(w, h, 0.01f) << at << ": square";
        // The HUD's own scale there (its canvases expand from 1080 x 1920 in the safe area) puts the
        // map at the designed distance from the safe area's top-right corner, at the designed size.
        const float safeW = c.width - c.insets.left - c.insets.right,
                    safeH = c.height - c.insets.top - c.insets.bottom;
        // The smaller ratio wins. On 1536 x 2048 these are 1.42 and 1.07, so the height decides
        // and the square is about 322.6 pixels.
        const float hud = std::min(safeW / 1080, safeH / 1920);
        EXPECT_NEAR(w, std::min(designed.z * 1080, designed.w * 1920) * hud, 0.005f * w) << at;
        // The designed gap on the right is 0.02 x 1080 = 21.6 pixels before scaling, and the one
        // at the top 0.042 x 1920 = 80.64.
        EXPECT_NEAR(c.width - c.insets.right - (x + w), (1 - designed.x - designed.z) * 1080 * hud, 1.0f)
            << at;
        EXPECT_NEAR(c.height - c.insets.top - (y + h), (1 - designed.y - designed.w) * 1920 * hud, 1.0f)
            << at;
    }
}

// The square follows the screen from one frame to the next, and a viewport written from outside is
// fitted again.
TEST(CameraRig, MiniMapRefitsAfterAScreenChangeOrAnOutsideWrite) {
    const Vec4 designed{0.7f, 0.8f, 0.28f, 0.158f};
    World world;
    GameObject& mapObject = world.createObject("MiniMapCamera");
    Camera& camera = mapObject.addComponent<Camera>();
    camera.viewportRect = designed;
    mapObject.addComponent<MiniMap>();
    // Worked out anew at each call from the designed rectangle and the screen as it is then, so it
    // stays the right answer after each change.
    const auto fitted = [&] {
        const Screen& s = world.screen();
        return squareViewport(designed, safeScreenArea(s), {float(s.width), float(s.height)});
    };
    world.step(kFrame);
    EXPECT_EQ(camera.viewportRect, fitted());
    // The changes pile up in one world, in this order: the insets are set on the screen that has
    // already been turned.
    const struct {
        const char* change;
        void (*apply)(World&, Camera&);
    } cases[] = {
        {"screen turned", [](World& w, Camera&) { w.screen() = {.width = 1920, .height = 1080}; }},
        {"insets",
         [](World& w, Camera&) {
             w.screen().safeInsets = {30, 40, 141, 102};
         }},
        {"viewport written",
         [](World&, Camera& c) {
             // The written rectangle must not become the new design: the next step has to bring
             // back the fit of the original one.
             c.viewportRect = {0, 0, 1, 1};
         }},
    };
    for (const auto& c : cases) {
        c.apply(world, camera);
        world.step(kFrame);
        EXPECT_EQ(camera.viewportRect, fitted()) << c.change;
    }
}

TEST(CameraRig, BanksIntoTurnsAndDrawsBackWhenPushedWhileTheViewKeepsItsDirection) {
    Harbour h;
    GameObject& cameraObject = h.world.createObject("MainCamera");
    auto& camera = cameraObject.addComponent<CameraFollow>();
    camera.target = h.target;
    const Vec3 view{0, -0.70710677f, 0.70710677f};
    const auto distance = [&] {
        return Vec3::distance(cameraObject.transform().position(), h.boat->transform().position());
    };
    h.run(3.0f);
    EXPECT_NEAR(camera.tilt(), 0.0f, 1e-3f) << "sailing straight: level";
    EXPECT_NEAR(camera.pullBackShare(), 0.0f, 1e-3f) << "cruising pace: at the resting distance";

    h.gestures->angle = 90.0f; // a hard right turn
    // Stops in the middle of the turn, while the bank can still be seen. A right turn gives a
    // negative tilt, limited by turnTilt.
    h.run(0.4f);
    EXPECT_LT(camera.tilt(), -0.5f);
    EXPECT_GE(camera.tilt(), -camera.turnTilt);
    // Rolling about the line of sight changes the up axis and leaves forward as it was.
    EXPECT_NEAR((cameraObject.transform().forward() - view).length(), 0.0f, 1e-3f)
        << "a bank rolls the view; drag directions on the screen stay directions on the sea";
    h.run(6.0f);
    EXPECT_NEAR(camera.tilt(), 0.0f, 0.05f) << "the turn done, level again";

    for (int i = 0; i < 4 * 60; ++i) { // a wind island holding the boat at twice its pace
        // Written again before each step because the controller brings the factor back toward 1.5,
        // so a single push would fade. 3.0 is twice that cruising value.
        h.controller->acceleration = 3.0f;
        h.world.step(kFrame);
    }
    EXPECT_GT(camera.pullBackShare(), 0.04f);
    EXPECT_LE(camera.pullBackShare(), camera.pullBack);
    // A pull-back share above 0.04 on the resting distance of 100 puts the camera beyond 104.
    EXPECT_GT(distance(), 104.0f);
    // With the push gone, the factor and the camera both have time to settle back to the resting
    // distance.
    h.run(10.0f);
    EXPECT_NEAR(distance(), 100.0f, 0.5f);
}
