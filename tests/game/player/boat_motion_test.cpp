/*
 * Checks the boat's movement arithmetic through direct calls, with no world or physics.
 * Acceleration drifts back to a rest value, a step turns a pose toward a heading and moves it
 * ahead, and the keyboard variant builds a rotation from a turn input. The tests feed each result
 * into the next call, as a frame loop would, so they cover where long runs settle as well as
 * single steps.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/player/boat_motion.h"

using namespace sw;

TEST(BoatAcceleration, RecoversAtTheRateAndLandsExactlyOnRest) {
    struct Case {
        float from, expectedAfterOneSecond;
    };
    // Default recover rate 0.5 per second toward 1.5.
    const Case cases[] = {{0.0f, 0.5f}, {3.0f, 2.5f}, {1.4f, 1.5f}, {1.5f, 1.5f}};
    for (const Case& c : cases) {
        float a = c.from;
        // 50 steps of 0.02 make one second.
        for (int i = 0; i < 50; ++i)
            a = recoverAcceleration(a, 1.5f, 0.5f, 0.02f);
        EXPECT_NEAR(a, c.expectedAfterOneSecond, 1e-4f) << c.from;
    }
    // A crash recovers in 3 seconds of frames and then sits exactly on rest.
    float a = 0.0f;
    // Covering 1.5 at 0.5 per second takes 180 frames; the extra frame absorbs rounding, so the
    // last comparison can be exact.
    for (int i = 0; i < 181; ++i)
        a = recoverAcceleration(a, 1.5f, 0.5f, 1.0f / 60.0f);
    EXPECT_EQ(a, 1.5f);
}

TEST(BoatStep, TurnsTowardTheHeadingByTheBlendFactorAndRunsAhead) {
    BoatPose pose{{0, 0, 0}, Quat::identity()};
    pose = stepBoat(pose, 90.0f, 1.0f, 1.5f, 1.5f, 0.02f);
    // About 2% of the way from 0 to 90 degrees of yaw.
    const float yaw = pose.rotation.eulerAngles().y;
    // 2% of 90 degrees is 1.8, inside these bounds.
    EXPECT_GT(yaw, 1.0f);
    EXPECT_LT(yaw, 3.0f);
    // One step at rest speed covers 11.25 x 0.02 units.
    EXPECT_NEAR(pose.position.length(), 0.225f, 1e-5f);

    // Each step closes a fraction of the remaining angle, so the heading is approached gradually;
    // 40 simulated seconds leave next to nothing.
    for (int i = 0; i < 2000; ++i)
        pose = stepBoat(pose, 90.0f, 1.0f, 1.5f, 1.5f, 0.02f);
    EXPECT_NEAR(pose.rotation.eulerAngles().y, 90.0f, 1e-2f);
    // Measured after the turn is over, so one more second moves the boat 11.25 units along x and
    // none along z.
    const Vec3 before = pose.position;
    for (int i = 0; i < 50; ++i)
        pose = stepBoat(pose, 90.0f, 1.0f, 1.5f, 1.5f, 0.02f);
    EXPECT_NEAR(pose.position.x - before.x, 11.25f, 1e-3f);
    EXPECT_NEAR(pose.position.z - before.z, 0.0f, 1e-3f);
}

// Both headings name the same direction, though from yaw 30 one number lies 150 above and the
// other 210 below. The rotations are compared by the angle between them, since equal rotations may
// read as different Euler angles.
TEST(BoatStep, OppositeEndsOfTheHeadingRangeGiveTheSameCourse) {
    BoatPose a{{0, 0, 0}, Quat::euler(0, 30, 0)}, b = a;
    for (int i = 0; i < 3000; ++i) {
        a = stepBoat(a, 180.0f, 1.0f, 1.5f, 1.5f, 0.02f);
        b = stepBoat(b, -180.0f, 1.0f, 1.5f, 1.5f, 0.02f);
    }
    EXPECT_LT(Quat::angle(a.rotation, b.rotation), 0.01f);
}

TEST(BoatStep, PitchAndRollSettleToLevel) {
    BoatPose pose{{0, 0, 0}, Quat::euler(20, 0, -15)};
    for (int i = 0; i < 2000; ++i)
        pose = stepBoat(pose, 0.0f, 1.0f, 1.5f, 0.0f, 0.02f);
    EXPECT_LT(Quat::angle(pose.rotation, Quat::identity()), 0.01f);
}

// Each call spoils one argument: the heading, then the two values before the time step. The pose
// must come back exactly unchanged, because a single NaN stored in it would spread through every
// later step.
TEST(BoatStep, NonFiniteInputLeavesThePoseAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const BoatPose pose{{1, 0, 2}, Quat::euler(0, 40, 0)};
    for (const BoatPose& next :
         {stepBoat(pose, nan, 1, 1.5f, 1.5f, 0.02f), stepBoat(pose, 0, 1, inf, 1.5f, 0.02f),
          stepBoat(pose, 0, 1, 1.5f, nan, 0.02f)}) {
        EXPECT_EQ(next.position, pose.position);
        EXPECT_EQ(next.rotation, pose.rotation);
    }
}

// Input 1 times 30 gives a yaw of 30 and a roll of -30, which eulerAngles reports as 330.
TEST(KeyboardBoat, YawsByTorqueAndLeansAgainstTheTurn) {
    const Quat q = keyboardBoatRotation(Quat::identity(), 1.0f, 30.0f, 30.0f);
    const Vec3 e = q.eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 30.0f, 1e-3f);
    EXPECT_NEAR(e.z, 330.0f, 1e-3f);
}
