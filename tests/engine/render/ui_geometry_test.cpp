// Canvas image triangles: plain, horizontal, vertical and radial fills.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/render.h"

namespace sw {
namespace {

// Sums half the cross product of each group of three vertices, since the output is an unindexed
// triangle list. The absolute value makes winding irrelevant, but overlapping triangles would be
// counted twice. Half of the 200 x 100 box gives 200 * 100 / 2 = 10000, and an empty list gives 0.
float area(const std::vector<DynamicVertex>& v) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec3 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// Corners run counter-clockwise from the bottom left, the order in which the canvas collection
// delivers them. The full area of 20000 is the base for the fill test.
UiImageItem box() {
    UiImageItem item;
    item.corners = {Vec2{100, 100}, Vec2{300, 100}, Vec2{300, 200}, Vec2{100, 200}}; // 200 x 100
    return item;
}

struct FillCase {
    UiFillMode mode;
    int origin;
    float amount;
};

class UiFill : public ::testing::TestWithParam<FillCase> {};

// Radial fills sweep an angle, so their area matches the amount where the sweep ends on a corner or
// an edge's middle (multiples of 1/8), which is what the radial cases use.
TEST_P(UiFill, CoveredAreaIsTheFillAmountOfTheRectangle) {
    UiImageItem item = box();
    item.fill = GetParam().mode;
    item.fillOrigin = GetParam().origin;
    item.fillAmount = GetParam().amount;
    std::vector<DynamicVertex> out;
    appendUiImage(item, {0, 0}, {1, 1}, out);
    // An amount of 0.3 must cover 6000 square units and an amount of 0 none. The tolerance of one
    // unit absorbs float error in the summed triangles.
    EXPECT_NEAR(area(out), 20000 * GetParam().amount, 1.0f);
    // Area alone would not notice a fill that was shifted sideways, so the vertices are also held
    // within the left and right edges.
    for (const DynamicVertex& v : out) {
        EXPECT_GE(v.position.x, 100 - 1e-3f);
        EXPECT_LE(v.position.x, 300 + 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, UiFill,
    ::testing::Values(FillCase{UiFillMode::Horizontal, 0, 0.3f}, FillCase{UiFillMode::Horizontal, 1, 0.6f},
                      FillCase{UiFillMode::Vertical, 1, 0.5f}, FillCase{UiFillMode::Horizontal, 0, 0},
                      FillCase{UiFillMode::Radial360, 2, 0.125f}, FillCase{UiFillMode::Radial360, 0, 0.5f},
                      FillCase{UiFillMode::Radial360, 3, 0.875f}, FillCase{UiFillMode::Radial360, 2, 1}));

TEST(UiFill, HorizontalFromTheLeftKeepsTheLeftEdgeAndCutsTheTexture) {
    UiImageItem item = box();
    item.fill = UiFillMode::Horizontal;
    item.fillAmount = 0.25f;
    std::vector<DynamicVertex> out;
    // Position and texture are cut by the same fraction: x ends at 100 + 0.25 * 200 = 150, and u
    // ends at 0.5 + 0.25 * (1 - 0.5) = 0.625. Cutting the position alone would squeeze the
    // picture.
    appendUiImage(item, {0.5f, 0}, {1, 1}, out);
    float maxX = 0, maxU = 0;
    for (const DynamicVertex& v : out) {
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_NEAR(maxX, 150, 1e-3f);
    EXPECT_NEAR(maxU, 0.625f, 1e-5f);
}

TEST(UiFill, RadialFromTheTopClockwiseFillsTheTopRightQuarterFirst) {
    UiImageItem item = box();
    // A square centred on (50, 50) makes a quarter turn from the top coincide with the quadrant
    // where x and y are both at least 50.
    item.corners = {Vec2{0, 0}, Vec2{100, 0}, Vec2{100, 100}, Vec2{0, 100}};
    item.fill = UiFillMode::Radial360;
    item.fillOrigin = 2;
    item.fillClockwise = true;
    item.fillAmount = 0.25f;
    std::vector<DynamicVertex> out;
    appendUiImage(item, {0, 0}, {1, 1}, out);
    for (const DynamicVertex& v : out) {
        EXPECT_GE(v.position.x, 50 - 1e-3f);
        EXPECT_GE(v.position.y, 50 - 1e-3f);
    }
}

TEST(UiImage, ImageTopShowsTheAtlasTopRow) {
    UiImageItem item = box();
    std::vector<DynamicVertex> out;
    // Screen y grows upwards while the atlas v grows downwards, so vertices above the box's middle
    // at y 150 take the smaller v, 0.5, and those below take 0.9. Without this flip images would
    // appear upside down.
    appendUiImage(item, {0.25f, 0.5f}, {0.75f, 0.9f}, out);
    // An unfilled image is two triangles of three vertices each.
    ASSERT_EQ(out.size(), 6u);
    for (const DynamicVertex& v : out)
        EXPECT_NEAR(v.uv.y, v.position.y > 150 ? 0.5f : 0.9f, 1e-5f);
}

} // namespace
} // namespace sw
