/*
 * Checks the distance text around the switch from metres to kilometres, and the random offset of a
 * target position, with a fixed seed so that runs repeat.
 */
#include <gtest/gtest.h>

#include "game/data/target_so.h"

using namespace sw;

TEST(TraveledDistanceText, MetresUpToOneKilometreThenKilometres) {
    struct Case {
        float distance;
        const char* text;
    };
    // 1000 itself stays in metres; 1000.1 is divided by 1000 and rounds to 1.00 km.
    const Case cases[] = {
        {0, "0.00 m"}, {12.345f, "12.35 m"}, {1000, "1000.00 m"}, {1000.1f, "1.00 km"}, {2500, "2.50 km"}};
    for (const Case& c : cases)
        EXPECT_EQ(formatTraveledDistance(c.distance), c.text) << c.distance;
}

TEST(TargetBlur, StaysOnTheSeaPlaneWithinTheRadius) {
    Random random(7);
    const Vec3 tracked{5, 2, -3};
    EXPECT_EQ(blurredTargetPosition(tracked, 0.0f, random), tracked);
    EXPECT_EQ(blurredTargetPosition(tracked, -1.0f, random), tracked);
    const Vec3 a = blurredTargetPosition(tracked, 2.0f, random);
    const Vec3 b = blurredTargetPosition(tracked, 2.0f, random);
    EXPECT_NE(a, b);
    for (Vec3 p : {a, b}) {
        EXPECT_EQ(p.y, tracked.y);
        // The small extra allows for float rounding at the rim.
        EXPECT_LE(Vec3::distance(p, tracked), 2.0f + 1e-5f);
    }
}
