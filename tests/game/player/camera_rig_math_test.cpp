/*
 * Checks the camera formulas as direct calls with plain numbers: the follow pose and its shake
 * distance, the orbit yaw, and the sky camera's velocity.
 */
#include <gtest/gtest.h>

#include "game/player/camera_rig_math.h"

using namespace sw;

// A pitch of 135 tips past straight down, and the yaw of 180 turns it round, which leaves a view
// 45 degrees down toward +z; 0.7071 is the sine of 45.
TEST(FollowCamera, DefaultAnglesLookDownTowardPlusZFromBehind) {
    const Vec3 target{10, 0, 20};
    const CameraPose pose = followPose(target, 135, 180, 100);
    const Vec3 forward = pose.rotation * Vec3::forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.y, -0.70710677f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.70710677f, 1e-4f);
    EXPECT_NEAR(Vec3::distance(pose.position, target), 100.0f, 1e-3f);
    EXPECT_LT(pose.position.z, target.z);
    EXPECT_GT(pose.position.y, target.y);
    // Looking with world up removes the upside-down roll of a pitch above 90.
    EXPECT_GT((pose.rotation * Vec3::up()).y, 0.0f);
    EXPECT_NEAR((pose.rotation * Vec3::right()).x, 1.0f, 1e-4f);
}

// A factor of 0.3 adds 30% to 100. A zero factor or a false flag leaves the distance alone.
TEST(FollowCamera, ShakePushesTheDistanceOutByTheDesignerFactor) {
    EXPECT_EQ(followRadius(100, 0.3f, true), 130.0f);
    EXPECT_EQ(followRadius(100, 0.0f, true), 100.0f);
    EXPECT_EQ(followRadius(100, 0.3f, false), 100.0f);
}

// -370 becomes -10, not 350.
TEST(OrbitCamera, AppliedYawKeepsTheSignOfTheStoredYaw) {
    EXPECT_FLOAT_EQ(orbitYaw(370), 10.0f);
    EXPECT_FLOAT_EQ(orbitYaw(-370), -10.0f);
    EXPECT_FLOAT_EQ(orbitYaw(90), 90.0f);
}

// Speeding up adds 50 x 0.1 = 5 a step and stops at 10, for a diagonal input too. Braking takes
// off 70 x 0.1 = 7: 10 falls to 3, then to exactly zero without reversing.
TEST(SkyCamera, VelocityMovesTowardTheInputSpeedAndStopsWithout) {
    Vec3 v = skyCameraVelocity({}, {1, 0, 1}, 10, 50, 70, 0.1f);
    EXPECT_NEAR(v.length(), 5.0f, 1e-4f);
    for (int i = 0; i < 10; ++i)
        v = skyCameraVelocity(v, {1, 0, 1}, 10, 50, 70, 0.1f);
    EXPECT_NEAR(v.length(), 10.0f, 1e-4f);
    v = skyCameraVelocity(v, {}, 10, 50, 70, 0.1f);
    EXPECT_NEAR(v.length(), 3.0f, 1e-4f);
    v = skyCameraVelocity(v, {}, 10, 50, 70, 0.1f);
    EXPECT_EQ(v, Vec3::zero());
}
