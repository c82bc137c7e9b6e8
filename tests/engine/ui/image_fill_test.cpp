/*
 * Checks the geometry of partly filled and aspect-fitted images as plain numbers, with no world or
 * canvas. Fills come back as fans of points in a unit square with y upwards. They are judged by
 * area first and then by the order of their corners, because area alone cannot tell a sweep in the
 * wrong direction. Aspect results are compared as whole rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image_fill.h"
#include "engine/ui/rect_layout.h"

using namespace sw;

namespace {

// Signed area of the fan (positive counter-clockwise).
float fanArea(const std::vector<Vec2>& fan) {
    float area = 0;
    // Written as i + 1 < size so that an empty fan gives 0 instead of wrapping the unsigned size
    // below zero.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec2 a = fan[i] - fan[0];
        const Vec2 b = fan[i + 1] - fan[0];
        area += 0.5f * (a.x * b.y - a.y * b.x);
    }
    return area;
}

bool near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}

} // namespace

TEST(ImageFill, CoveredShareOfTheImage) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        float area; // unsigned
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, true, 0.3f},
        {FillMethod::Horizontal, 1, 0.3f, true, 0.3f},
        {FillMethod::Vertical, 0, 0.75f, true, 0.75f},
        {FillMethod::Radial360, 0, 1, true, 1},
        {FillMethod::Radial360, 0, 0.125f, true, 0.125f},
        {FillMethod::Radial360, 2, 0.5f, false, 0.5f},
        {FillMethod::Radial360, 1, 0.75f, true, 0.75f},
        {FillMethod::Radial180, 0, 0.5f, true, 0.5f},
        {FillMethod::Radial180, 3, 1, false, 1},
        {FillMethod::Radial90, 0, 0.5f, true, 0.5f},
        {FillMethod::Radial90, 2, 1, true, 1},
    };
    for (const Case& c : cases) {
        const auto fan = fillFan(c.method, c.origin, c.amount, c.clockwise);
        // The sign is dropped because it follows the sweep: the clockwise quarter in the next test
        // sums to -0.125 - 0.125 = -0.25.
        EXPECT_NEAR(std::fabs(fanArea(fan)), c.area, 1e-4f)
            << int(c.method) << " origin " << c.origin << " amount " << c.amount;
        for (Vec2 p : fan) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 1);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, 1);
        }
    }
    EXPECT_TRUE(fillFan(FillMethod::Radial360, 0, 0, true).empty());
}

TEST(ImageFill, RadialSweepsClockwiseOnScreenFromTheOrigin) {
    // A quarter of a ring from the bottom, clockwise: bottom middle, lower-left corner, left middle.
    const auto cw = fillFan(FillMethod::Radial360, 0, 0.25f, true);
    // Stops the test here on a wrong count, since the lines below index up to 3.
    ASSERT_EQ(cw.size(), 4u);
    EXPECT_TRUE(near(cw[0], {0.5f, 0.5f}));
    EXPECT_TRUE(near(cw[1], {0.5f, 0}));
    EXPECT_TRUE(near(cw[2], {0, 0}));
    EXPECT_TRUE(near(cw[3], {0, 0.5f}));
    // Counter-clockwise it goes to the right instead.
    const auto ccw = fillFan(FillMethod::Radial360, 0, 0.25f, false);
    ASSERT_EQ(ccw.size(), 4u);
    EXPECT_TRUE(near(ccw[2], {1, 0}));
    EXPECT_TRUE(near(ccw[3], {1, 0.5f}));
}

TEST(ImageFill, PreserveAspectFitsInside) {
    // The aspect is width over height: 100 high at 1 is 100 wide, and the spare 100 splits into 50
    // each side.
    EXPECT_EQ(fitAspect({0, 0, 200, 100}, 1), (Rect{50, 0, 100, 100}));
    EXPECT_EQ(fitAspect({0, 0, 100, 200}, 2), (Rect{0, 75, 100, 50}));
}

TEST(ImageFill, CoverAspectFillsAndOverflowsEvenly) {
    // A square picture on a tall and on a wide rectangle; a picture of the rectangle's own shape.
    EXPECT_EQ(coverAspect({0, 0, 100, 200}, 1), (Rect{-50, 0, 200, 200}));
    // The width of 200 decides, so the height becomes 200 and the extra 100 hangs over by 50 below
    // and above.
    EXPECT_EQ(coverAspect({0, 0, 200, 100}, 1), (Rect{0, -50, 200, 200}));
    EXPECT_EQ(coverAspect({10, 20, 90, 160}, 90.0f / 160.0f), (Rect{10, 20, 90, 160}));
}
