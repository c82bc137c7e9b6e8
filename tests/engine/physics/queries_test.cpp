/*
 * Checks the ray, sphere-cast and overlap queries of PhysicsWorld against distances, normals and
 * contact points worked out by hand. The parameterised part puts one shape at the origin of a
 * fresh world and fires a single ray at it. The fixture part lays out a row of colliders along +x
 * before each test and varies the range, the layer mask and the trigger option to choose which of
 * them answers. No test here calls step, so the queries must work from the poses as they were last
 * written.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_support.h"

namespace sw {
namespace {

using namespace sw::testing;

// One ray against one shape. A negative expectedDistance marks a miss, and expectedNormal is then
// not looked at.
struct RayCase {
    const char* name;
    ColliderDef shape; // placed at the origin
    Vec3 origin, direction;
    float expectedDistance; // < 0: no hit
    Vec3 expectedNormal;
};

class RaycastShapeTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastShapeTest, HitsTheSurfaceAtTheRightDistance) {
    const RayCase& c = GetParam();
    PhysicsWorld world;
    const ColliderId id = world.createCollider({}, c.shape);
    // The range of 100 is what makes the "too far" case miss: from x = -200 the unit sphere's
    // surface is 199 away.
    const std::optional<RaycastHit> hit = world.raycast(c.origin, c.direction, 100);
    if (c.expectedDistance < 0) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-4f);
    EXPECT_TRUE(approximately(hit->normal, c.expectedNormal, 1e-4f));
    // The direction is normalized here because the distance is measured in world units, not in
    // multiples of the direction's length.
    EXPECT_TRUE(approximately(hit->point, c.origin + c.direction.normalized() * c.expectedDistance, 1e-4f));
    EXPECT_EQ(hit->collider, id);
    // The collider was created with an empty body id, so the hit must name no body.
    EXPECT_FALSE(hit->body.valid());
}

// Distances are the start minus the surface: 10 - 2 = 8 for the box face, 5 - 1.5 = 3.5 for the
// capsule cap. The box turned by 45 degrees shows an edge at x = -1.414, where two faces tie, and
// the case pins the normal to the one facing -z. A ray that starts inside a shape does not report
// that shape.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastShapeTest,
    ::testing::Values(RayCase{"sphere", sphereDef(1), {-5, 0, 0}, {1, 0, 0}, 4, {-1, 0, 0}},
                      RayCase{"sphere missed", sphereDef(1), {-5, 1.01f, 0}, {1, 0, 0}, -1, {}},
                      RayCase{"box face", boxDef({1, 2, 3}), {0, 10, 0}, {0, -1, 0}, 8, {0, 1, 0}},
                      RayCase{"rotated box",
                              placed(boxDef({1, 1, 1}), {}, Quat::euler(0, 45, 0)),
                              {-5, 0, 0},
                              {1, 0, 0},
                              5 - 1.41421356f,
                              {-0.70710678f, 0, -0.70710678f}},
                      RayCase{"capsule side", capsuleDef(0.5f, 3), {0, 1, -5}, {0, 0, 1}, 4.5f, {0, 0, -1}},
                      RayCase{"capsule cap", capsuleDef(0.5f, 3), {0, 5, 0}, {0, -1, 0}, 3.5f, {0, 1, 0}},
                      RayCase{"start inside", boxDef({1, 1, 1}), {0, 0, 0}, {1, 0, 0}, -1, {}},
                      RayCase{"too far", sphereDef(1), {-200, 0, 0}, {1, 0, 0}, -1, {}}),
    [](const auto& param) {
        // Test names may hold only letters, digits and underscores, so spaces are replaced.
        std::string name = param.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

class QueryTest : public ::testing::Test {
protected:
    // Along +x: a trigger at 3, a sphere on layer 2 at 6, a box at 10; a body far aside.
    void SetUp() override {
        // Near surfaces along the x axis end up at 2.5 for the trigger, 5.5 for the layer-2 sphere
        // and 9.5 for the wall; the tests below rely on these numbers.
        trigger = world.createCollider({}, placed(sphereDef(0.5f, true), {3, 0, 0}));
        layerTwo = world.createCollider({}, placed(sphereDef(0.5f, false, 2), {6, 0, 0}));
        wall = world.createCollider({}, placed(boxDef({0.5f, 2, 2}), {10, 0, 0}));
        // At z = 30 the body is clear of every ray along x, so only queries aimed at it find it.
        body = world.createBody(bodyAt({0, 0, 30}, true));
        moving = world.createCollider(body, sphereDef(1));
    }
    PhysicsWorld world;
    ColliderId trigger, layerTwo, wall, moving;
    BodyId body;
};

TEST_F(QueryTest, RaycastTakesTheNearestAllowedHit) {
    const Vec3 o{0, 0, 0}, d{1, 0, 0};
    // With default arguments triggers count as hits and the range is unlimited.
    EXPECT_EQ(world.raycast(o, d)->collider, trigger);
    EXPECT_EQ(world.raycast(o, d, INFINITY, kAllLayers, QueryTriggers::Ignore)->collider, layerTwo);
    // The mask has one bit per layer; clearing bit 2 removes the layer-2 sphere and leaves the
    // wall as the nearest solid.
    EXPECT_EQ(world.raycast(o, d, INFINITY, ~(1u << 2), QueryTriggers::Ignore)->collider, wall);
    // Mask 1u keeps layer 0 only, where the trigger is still nearest, at 3 - 0.5 = 2.5. The next
    // line stops just short of that.
    EXPECT_NEAR(world.raycast(o, d, INFINITY, 1u)->distance, 2.5f, 1e-5f);
    EXPECT_FALSE(world.raycast(o, d, 2.4f).has_value());
    EXPECT_FALSE(world.raycast(o, {-1, 0, 0}).has_value());
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    const std::vector<RaycastHit> hits = world.raycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, trigger);
    EXPECT_EQ(hits[1].collider, layerTwo);
    EXPECT_EQ(hits[2].collider, wall);
    EXPECT_NEAR(hits[2].distance, 9.5f, 1e-5f);
    // A range of 7 takes in the hits at 2.5 and 5.5 but not the wall at 9.5.
    EXPECT_EQ(world.raycastAll({0, 0, 0}, {1, 0, 0}, 7).size(), 2u);
}

TEST_F(QueryTest, QueriesSeeBodiesWhereTheyAreNow) {
    EXPECT_EQ(world.raycast({0, 0, 25}, {0, 0, 1})->collider, moving);
    EXPECT_EQ(world.raycast({0, 0, 25}, {0, 0, 1})->body, body);
    // The new pose must be seen without a step in between: the sphere's near side is at 50 - 1 =
    // 49, which is 24 from z = 25.
    world.body(body)->setPosition({0, 0, 50});
    EXPECT_NEAR(world.raycast({0, 0, 25}, {0, 0, 1})->distance, 24, 1e-4f);
    // Destroying the body takes its collider along, so the same ray finds nothing.
    world.destroyBody(body);
    EXPECT_FALSE(world.raycast({0, 0, 25}, {0, 0, 1}).has_value());
}

TEST_F(QueryTest, SphereCastFindsWhatAThinRayMisses) {
    // Passing 0.8 beside the layer-2 sphere: a ray misses it, a sphere of radius 0.5 grazes it.
    const Vec3 o{0, 0.8f, 0}, d{1, 0, 0};
    EXPECT_EQ(world.raycast(o, d, INFINITY, kAllLayers, QueryTriggers::Ignore)->collider, wall);
    const std::optional<RaycastHit> hit =
        world.sphereCast(o, 0.5f, d, INFINITY, kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, layerTwo);
    // Centre distance 1 at contact: 0.8 up, 0.6 back along x.
    EXPECT_NEAR(hit->distance, 5.4f, 1e-4f);
    EXPECT_TRUE(approximately(hit->normal, {-0.6f, 0.8f, 0}, 1e-4f));
    // The contact point lies on the surface of the sphere that was hit, not at the centre of the
    // cast sphere.
    EXPECT_TRUE(approximately(hit->point, Vec3{6, 0, 0} + hit->normal * 0.5f, 1e-4f));
}

// The centre travels 0.6 above the wall's top, so a sphere of radius 1 touches the edge when it is
// sqrt(1 - 0.36) = 0.8 short of the near face. Treating the wall as a box grown by the radius
// would report 8.5 instead of 8.7.
TEST_F(QueryTest, SphereCastMeetsABoxOnItsRoundedEdge) {
    // Over the top edge of the wall (top at y = 2, near face at x = 9.5).
    const std::optional<RaycastHit> hit = world.sphereCast({0, 2.6f, 0}, 1, {1, 0, 0}, 20, ~(1u << 2));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, wall);
    EXPECT_NEAR(hit->distance, 9.5f - 0.8f, 1e-4f);
    EXPECT_TRUE(approximately(hit->point, {9.5f, 2, 0}, 1e-4f));
}

TEST_F(QueryTest, OverlapSphereReturnsTouchingCollidersInCreationOrder) {
    // Both centres are 1.5 away and both radii 0.5, so 1.1 reaches them (1.6) and 0.9 below does
    // not (1.4).
    EXPECT_EQ(world.overlapSphere({4.5f, 0, 0}, 1.1f), (std::vector<ColliderId>{trigger, layerTwo}));
    EXPECT_EQ(world.overlapSphere({4.5f, 0, 0}, 1.1f, kAllLayers, QueryTriggers::Ignore),
              (std::vector<ColliderId>{layerTwo}));
    EXPECT_EQ(world.overlapSphere({4.5f, 0, 0}, 0.9f), (std::vector<ColliderId>{}));
    // The point is 0.3 out from the wall's edge on two axes, about 0.42 in all, which is within
    // 0.5.
    EXPECT_EQ(world.overlapSphere({9.2f, 2.3f, 0}, 0.5f), (std::vector<ColliderId>{wall}));
    EXPECT_EQ(world.overlapSphere({0, 0, 31.5f}, 0.6f), (std::vector<ColliderId>{moving}));
}

} // namespace
} // namespace sw
