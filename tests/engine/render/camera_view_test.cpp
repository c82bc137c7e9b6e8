// Projection between world, viewport and screen for perspective and orthographic cameras.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/render.h"
#include "tests/support/expect_near.h"

namespace sw {
namespace {

using test::expectNear;

// The viewport is given in fractions of the screen as x, y, width and height; {} leaves the
// default.
struct CameraCase {
    const char* name;
    bool orthographic;
    ViewRect viewport;
    Quat rotation;
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraRoundTrip, ScreenPointsMapBackToTheSameWorldPoint) {
    const CameraCase& c = GetParam();
    CameraView v;
    v.position = {3, 10, -20};
    v.rotation = c.rotation;
    v.orthographic = c.orthographic;
    v.orthographicSize = 12;
    v.viewport = c.viewport;
    v.screenSize = {1080, 1920};
    const ViewProjector projector(v);
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{5, -2, 7}, Vec3{-9, 4, 30}, Vec3{3, 10, -20}, Vec3{1, -3, -40}}) {
        const Vec3 s = v.worldToScreenPoint(p);
        // The projector made ready once gives the same bits, in front of the camera, on it and behind.
        const Vec3 viewport = v.worldToViewportPoint(p), fromProjector = projector.worldToScreenPoint(p);
        const Vec3 viewportFromProjector = projector.worldToViewportPoint(p);
        EXPECT_EQ(std::memcmp(&fromProjector, &s, sizeof s), 0);
        EXPECT_EQ(std::memcmp(&viewportFromProjector, &viewport, sizeof viewport), 0);
        if (p == v.position) continue; // nothing to map back from the camera's own place
        expectNear(v.screenToWorldPoint(s), p);
        // A ray through the screen point passes through the world point.
        const Ray r = v.screenPointToRay({s.x, s.y});
        const float along = Vec3::dot(p - r.origin, r.direction);
        expectNear(r.at(along), p, 2e-3f);
    }
    const Mat4 viewProjection = v.viewProjection();
    EXPECT_EQ(std::memcmp(&projector.viewProjection(), &viewProjection, sizeof viewProjection), 0);
    // The same camera moved and turned keeps its lens: a projector made from the last one agrees
    // with the moved view too.
    CameraView moved = v;
    moved.position = {-4, 2, 9};
    moved.rotation = Quat::euler(5, 170, 3);
    const ViewProjector after(moved, projector);
    const Vec3 p{2, -1, 30}, s = moved.worldToScreenPoint(p), fromAfter = after.worldToScreenPoint(p);
    EXPECT_EQ(std::memcmp(&fromAfter, &s, sizeof s), 0);
    const Mat4 movedViewProjection = moved.viewProjection();
    EXPECT_EQ(std::memcmp(&after.viewProjection(), &movedViewProjection, sizeof movedViewProjection), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRoundTrip,
    ::testing::Values(
        CameraCase{"perspective", false, {}, Quat::euler(35, 10, 0)},
        CameraCase{"perspectiveViewport", false, {0.5f, 0.25f, 0.5f, 0.5f}, Quat::euler(20, -30, 0)},
        CameraCase{"orthographicTopDown", true, {}, Quat::euler(90, 0, 0)},
        CameraCase{"orthographicCorner", true, {0.7f, 0.7f, 0.3f, 0.3f}, Quat::euler(90, 45, 0)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CameraView, CentreOfTheViewIsStraightAheadAndDepthIsDistanceAlongForward) {
    CameraView v;
    v.position = {0, 5, 0};
    v.rotation = Quat::euler(0, 90, 0); // looking along +x
    v.screenSize = {1080, 1920};
    const Vec3 s = v.worldToScreenPoint({10, 5, 0});
    // Half of 1080 by 1920 is (540, 960), and z is the 10 units along the view direction.
    expectNear(s, {540, 960, 10});
    const Ray r = v.screenPointToRay({540, 960});
    expectNear(r.direction, {1, 0, 0});
}

// Screen y grows upwards: the centre is (500, 1000), and a point above the view axis gets a larger
// y.
TEST(CameraView, PointsToTheRightAndAboveLandRightAndAboveOnScreen) {
    CameraView v; // at the origin looking along +z
    v.screenSize = {1000, 2000};
    const Vec3 s = v.worldToScreenPoint({1, 1, 10});
    EXPECT_GT(s.x, 500);
    EXPECT_GT(s.y, 1000);
}

// This is the point of the test above with z negated. Dividing by a negative depth flips both
// offsets from the centre, so callers have to check the sign of z before they use x and y.
TEST(CameraView, APointBehindTheCameraHasNegativeDepthAndIsMirrored) {
    CameraView v;
    v.screenSize = {1000, 2000};
    const Vec3 s = v.worldToScreenPoint({1, 1, -10});
    EXPECT_NEAR(s.z, -10, 1e-4f);
    EXPECT_LT(s.x, 500);
    EXPECT_LT(s.y, 1000);
}

TEST(CameraView, FieldOfViewSpansTheViewportHeight) {
    CameraView v;
    v.fieldOfView = 90;
    v.screenSize = {1000, 1000};
    // At depth 10 a 90 degree view is 20 units tall: y = 10 is the top edge.
    EXPECT_NEAR(v.worldToScreenPoint({0, 10, 10}).y, 1000, 1e-2f);
    // The angle applies to the height; the width follows from the aspect, which is 1 here, so x =
    // -10 lands on the left edge.
    EXPECT_NEAR(v.worldToScreenPoint({-10, 0, 10}).x, 0, 1e-2f);
}

TEST(CameraView, OrthographicSizeIsHalfTheViewHeight) {
    CameraView v;
    v.orthographic = true;
    v.orthographicSize = 4;
    v.screenSize = {500, 1000};
    // The depth of 50 has no influence on x or y in an orthographic view; with size 4, y = 4 is
    // the top edge at any distance.
    EXPECT_NEAR(v.worldToScreenPoint({0, 4, 50}).y, 1000, 1e-2f);
    EXPECT_NEAR(v.worldToScreenPoint({2, 0, 50}).x, 500, 1e-2f); // aspect 0.5: half width 2
}

TEST(CameraView, PixelRectFollowsTheViewport) {
    CameraView v;
    v.viewport = {0.75f, 0.5f, 0.25f, 0.5f};
    v.screenSize = {800, 600};
    // The result is x, y, width and height in pixels: 0.75 * 800 = 600, 0.5 * 600 = 300, 0.25 *
    // 800 = 200 and 0.5 * 600 = 300.
    EXPECT_EQ(v.pixelRect(), (std::array<int, 4>{600, 300, 200, 300}));
}

} // namespace
} // namespace sw
