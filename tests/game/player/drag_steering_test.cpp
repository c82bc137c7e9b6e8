/*
 * Checks the arithmetic behind drag steering: the heading of a drag, how far it counts as
 * stretched, the ring scale and the knob position. A stretch ratio becomes a ring scale, and the
 * ring scale limits how far the knob sits from the start. Input that has no answer gives an empty
 * optional, so the tests look for a value before reading it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/player/drag_steering.h"

using namespace sw;

// Zero is up the screen and angles grow clockwise, so right is 90 and left is -90. Straight down
// comes out as -180, not 180.
TEST(DragHeading, DirectionsOnScreenGiveClockwiseHeadings) {
    struct Case {
        Vec2 current;
        float heading;
    };
    const Vec2 start{500, 800};
    const Case cases[] = {
        {{600, 800}, 90.0f},   {{400, 800}, -90.0f}, {{500, 900}, 0.0f},
        {{500, 700}, -180.0f}, {{600, 900}, 45.0f},  {{400, 700}, -135.0f},
    };
    for (const Case& c : cases) {
        const auto heading = headingFromDrag(start, c.current);
        ASSERT_TRUE(heading.has_value());
        EXPECT_NEAR(*heading, c.heading, 1e-3f) << c.current.x << "," << c.current.y;
    }
}

// A drag without length has no direction, and a non-finite coordinate would otherwise pass into
// the boat's heading.
TEST(DragHeading, ZeroLengthOrNonFiniteDragHasNoHeading) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(headingFromDrag({10, 10}, {10, 10}).has_value());
    EXPECT_FALSE(headingFromDrag({10, 10}, {nan, 10}).has_value());
    EXPECT_FALSE(headingFromDrag({10, 10}, {inf, 10}).has_value());
}

TEST(DragRing, RatioClampsToTheDragRangeAndRefusesAnEmptyRange) {
    struct Case {
        float length, ratio;
    };
    // With a range of 10 to 100, a length of 55 gives (55 - 10) / (100 - 10) = 0.5. Shorter and
    // longer drags are held at 0 and 1.
    const Case cases[] = {{0, 0}, {10, 0}, {55, 0.5f}, {100, 1}, {500, 1}};
    for (const Case& c : cases) {
        const auto r = dragDistanceRatio(c.length, 10, 100);
        ASSERT_TRUE(r.has_value());
        EXPECT_FLOAT_EQ(*r, c.ratio) << c.length;
    }
    // Equal ends would mean dividing by zero, so no ratio is returned.
    EXPECT_FALSE(dragDistanceRatio(50, 40, 40).has_value());
    EXPECT_FALSE(dragDistanceRatio(50, 0, std::numeric_limits<float>::quiet_NaN()).has_value());
    // Halfway between scale 1 and scale 2.
    EXPECT_FLOAT_EQ(ringScaleForRatio(0.5f, 1, 2), 1.5f);
}

// The drag gives only the direction once it is longer than a pixel: 300 pixels up at scale 2 still
// puts the knob 100 away.
TEST(DragRing, KnobStaysWithinHalfToAllOfMaxDistanceFromTheStart) {
    const Vec2 start{100, 100};
    // Ring scale 1 (short drag): half the ring times maxDistance.
    EXPECT_NEAR(Vec2::distance(knobPosition(start, {130, 100}, 1.0f, 100), start), 50.0f, 1e-3f);
    // Ring scale 2 (long drag): the full maxDistance.
    EXPECT_NEAR(Vec2::distance(knobPosition(start, {100, 400}, 2.0f, 100), start), 100.0f, 1e-3f);
    // Within the first pixel the knob sits |d| x maxDistance away.
    const Vec2 knob = knobPosition(start, {100.25f, 100}, 1.0f, 100);
    EXPECT_NEAR(knob.x, 125.0f, 1e-3f);
    EXPECT_FLOAT_EQ(knob.y, 100.0f);
    // No drag at all: the knob sits on the start.
    EXPECT_EQ(knobPosition(start, start, 1.0f, 100), start);
}

TEST(DragRing, ShrinksBackToRestAndThenCountsAsAtRest) {
    float scale = 2.0f;
    int frames = 0;
    // The frame cap ends the loop even if the ring never comes to rest.
    while (!ringAtRest(scale, 1.0f) && frames < 10000) {
        scale = shrinkRingScale(scale, 1.0f, 0.1f, 0.02f);
        ++frames;
    }
    EXPECT_FLOAT_EQ(scale, 1.0f);
    // Each step removes 0.1 x 0.02 = 0.002, so one unit takes 500 steps, give or take one for
    // rounding.
    EXPECT_NEAR(frames, 500, 1); // 1 scale unit at 0.1 per second
    // A scale five steps above rest must still count as moving, or the shrinking would stop early.
    EXPECT_FALSE(ringAtRest(1.01f, 1.0f));
}
