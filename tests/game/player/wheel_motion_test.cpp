#include <gtest/gtest.h>

#include "game/player/wheel_motion.h"

using namespace sw;

TEST(WheelAxis, FullDeflectionTurnsAtTheLimitRatePerSecondUpToTheLimit) {
    float angle = 0.0f;
    for (int i = 0; i < 25; ++i)
        angle = wheelAngleForAxis(angle, 1.0f, false, 200, 300, 0.02f);
    EXPECT_NEAR(angle, 100.0f, 1e-3f);
    for (int i = 0; i < 100; ++i)
        angle = wheelAngleForAxis(angle, 1.0f, false, 200, 300, 0.02f);
    EXPECT_FLOAT_EQ(angle, 200.0f);
}

TEST(WheelAxis, SmallDeflectionCountsAsReleased) {
    // Released: back toward 0 at 300 per second, landing on 0.
    EXPECT_NEAR(wheelAngleForAxis(100, 0.1f, false, 200, 300, 0.1f), 70.0f, 1e-3f);
    EXPECT_NEAR(wheelAngleForAxis(-100, 0.0f, false, 200, 300, 0.1f), -70.0f, 1e-3f);
    EXPECT_EQ(wheelAngleForAxis(20, 0.0f, false, 200, 300, 0.1f), 0.0f);
    // Held: stays.
    EXPECT_EQ(wheelAngleForAxis(100, 0.05f, true, 200, 300, 0.1f), 100.0f);
}

TEST(WheelDragging, ClockwiseCirclingTurnsTheWheelOnBothHalves) {
    const Vec2 center{500, 500};
    // Top to right (right half): +90.
    WheelDrag d = dragWheel(0, 0, {600, 500}, center);
    EXPECT_NEAR(d.angle, 90.0f, 1e-3f);
    // Right to bottom: +90 more.
    d = dragWheel(d.angle, d.pointerAngle, {500.001f, 400}, center);
    EXPECT_NEAR(d.angle, 180.0f, 1e-2f);
    // Bottom to left (left half): the unsigned angle falls 180 -> 90, the wheel still turns on.
    d = dragWheel(d.angle, 180.0f, {400, 500}, center);
    EXPECT_NEAR(d.angle, 270.0f, 1e-2f);
}

TEST(WheelDragging, NearTheCentreOnlyThePointerAngleIsRemembered) {
    const Vec2 center{500, 500};
    const WheelDrag d = dragWheel(10, 0, {510, 500}, center);
    EXPECT_EQ(d.angle, 10.0f);
    EXPECT_NEAR(d.pointerAngle, 90.0f, 1e-3f);
    // Exactly 20 pixels away already turns the new wheel, not the older one.
    EXPECT_NEAR(dragWheel(0, 0, {520, 500}, center).angle, 90.0f, 1e-3f);
    EXPECT_EQ(dragOlderWheel(0, 0, {520, 500}, center).angle, 0.0f);
}

TEST(WheelRelease, OlderWheelWrapsIntoOneTurnEachWay) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{720, 0},  {400, 40},   {359, 359},
                          {-360, 0}, {-370, -10}, {1e9f, std::fmod(1e9f, 360.0f)}};
    for (const Case& c : cases)
        EXPECT_NEAR(wrapReleasedWheelAngle(c.in), c.out, 1e-3f) << c.in;
}
