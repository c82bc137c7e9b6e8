/*
 * Steps bodies in a PhysicsWorld and checks how forces, gravity, drag, frozen axes and kinematic
 * moves change their velocity and pose, how outdated ids are refused, and how faulty definitions
 * are treated. A test fills a BodyDef, usually through bodyAt, creates the body, and then reaches
 * it through its BodyId before and after calls to step. Expected values are worked out from kStep,
 * the step length, so they follow the integration rule closely and shift if that rule changes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/physics/physics_test_support.h"

namespace sw {
namespace {

using namespace sw::testing;

struct ForceCase {
    ForceMode mode;
    float expectedSpeed; // after one step, for a push of 10 on a body of mass 2
};

class ForceModeTest : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByItsRule) {
    PhysicsWorld world;
    BodyDef def = bodyAt({}, false, false);
    def.mass = 2;
    const BodyId id = world.createBody(def);
    world.body(id)->addForce({10, 0, 0}, GetParam().mode);
    world.step(kStep);
    EXPECT_NEAR(world.body(id)->velocity().x, GetParam().expectedSpeed, 1e-5f);
    // The distance is the new speed times the whole step, so velocity is updated before position.
    // Using the old velocity would leave the body at 0 after this step.
    EXPECT_NEAR(world.body(id)->position().x, GetParam().expectedSpeed * kStep, 1e-6f);
    // Continuous forces last one step only; impulses are not repeated either.
    world.step(kStep);
    EXPECT_NEAR(world.body(id)->velocity().x, GetParam().expectedSpeed, 1e-5f);
}

// The push is 10 and the mass 2. Force and Impulse divide by the mass, giving 5 * kStep and 5,
// while Acceleration and VelocityChange ignore it, giving 10 * kStep and 10. Only Force and
// Acceleration are scaled by the step length.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2 * kStep},
                                           ForceCase{ForceMode::Acceleration, 10 * kStep},
                                           ForceCase{ForceMode::Impulse, 5},
                                           ForceCase{ForceMode::VelocityChange, 10}));

TEST(Bodies, RelativeForcesAndTorquesUseTheBodyFrame) {
    PhysicsWorld world;
    BodyDef def = bodyAt({}, false, false);
    def.rotation = Quat::euler(0, 90, 0); // forward is world +x
    def.angularDrag = 0;
    const BodyId id = world.createBody(def);
    Body& b = *world.body(id);
    // The 90 degree yaw turns local +z into world +x, so a local push of 3 along z reads back as
    // (3, 0, 0). A VelocityChange shows in the velocity at once, without a step.
    b.addRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
    b.addRelativeTorque({1, 0, 0}, ForceMode::VelocityChange); // local x is world -z
    EXPECT_TRUE(approximately(b.velocity(), {3, 0, 0}));
    EXPECT_TRUE(approximately(b.angularVelocity(), {0, 0, -1}));
}

TEST(Bodies, GravityDragAndKinematicFlags) {
    PhysicsWorld world;
    const BodyId falling = world.createBody(bodyAt({0, 10, 0}));
    const BodyId floating = world.createBody(bodyAt({0, 10, 0}, false, false));
    BodyDef dragged = bodyAt({}, false, false);
    dragged.drag = 1;
    dragged.velocity = {10, 0, 0};
    const BodyId slowed = world.createBody(dragged);
    const BodyId kinematic = world.createBody(bodyAt({0, 10, 0}, true));
    // A kinematic body must ignore this push; the last two checks would see any speed or movement
    // it caused.
    world.body(kinematic)->addForce({100, 0, 0}, ForceMode::Impulse);
    for (int i = 0; i < 50; ++i)
        world.step(kStep);
    // Fifty steps add up to one second, so the falling speed equals the gravity of 9.81.
    EXPECT_NEAR(world.body(falling)->velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(world.body(floating)->position(), Vec3(0, 10, 0));
    // Each step divides the speed by 1 + drag * kStep. With drag 1 that leaves 10 / 1.02^50, about
    // 3.7, after fifty steps.
    EXPECT_NEAR(world.body(slowed)->velocity().x, 10 * std::pow(1 / (1 + kStep), 50.0f), 1e-3f);
    EXPECT_EQ(world.body(kinematic)->position(), Vec3(0, 10, 0));
    EXPECT_EQ(world.body(kinematic)->velocity(), Vec3::zero());
}

TEST(Bodies, FrozenAxesHoldAgainstGravityForcesAndContacts) {
    PhysicsWorld world;
    BodyDef def = bodyAt({0, 0, 0});
    // The flags combine as bits. Movement along x and z stays free, so the body must still slide
    // while y and the rotation are held.
    def.constraints = FreezePositionY | FreezeRotation;
    const BodyId id = world.createBody(def);
    world.createCollider(id, boxDef({0.5f, 0.5f, 0.5f}));
    // A static box touching one corner would tip and lift the body if it could.
    world.createCollider({}, placed(boxDef({0.5f, 0.5f, 0.5f}), {0.9f, -0.9f, 0}, Quat::euler(0, 0, 30)));
    Body& b = *world.body(id);
    // The push has a part along frozen y and a part along free z; only the second may have an
    // effect.
    b.addForce({0, 50, 20}, ForceMode::Impulse);
    b.addTorque({5, 5, 5}, ForceMode::VelocityChange);
    for (int i = 0; i < 20; ++i)
        world.step(kStep);
    // Exact comparison is meant: a frozen axis must not drift at all, not even through the
    // correction that separates touching shapes.
    EXPECT_EQ(world.body(id)->position().y, 0);
    EXPECT_GT(world.body(id)->position().z, 1);
    EXPECT_EQ(world.body(id)->rotation(), Quat::identity());
}

TEST(Bodies, KinematicVelocityFollowsItsMoves) {
    PhysicsWorld world;
    const BodyId id = world.createBody(bodyAt({}, true));
    world.step(kStep);
    // These calls set a pose for the next step to reach, and the velocity is derived from the
    // distance: 0.1 in a step of 0.02 s gives 5. Likewise 1 degree per step is about 0.87 radians
    // a second.
    world.body(id)->movePosition({0.1f, 0, 0});
    world.body(id)->moveRotation(Quat::euler(0, 1, 0));
    world.step(kStep);
    EXPECT_TRUE(approximately(world.body(id)->velocity(), {5, 0, 0}, 1e-3f));
    EXPECT_NEAR(world.body(id)->angularVelocity().y, 1 * kDeg2Rad / kStep, 1e-3f);
}

TEST(Bodies, StaleIdsAreDetected) {
    PhysicsWorld world;
    const BodyId first = world.createBody({});
    const ColliderId collider = world.createCollider(first, sphereDef(1));
    world.destroyBody(first);
    const BodyId second = world.createBody({});
    // The freed slot is used again, so both ids share an index. The old id must still resolve to
    // null rather than to the new body, so the index alone cannot identify a body.
    EXPECT_EQ(second.index, first.index);
    EXPECT_EQ(world.body(first), nullptr);
    EXPECT_NE(world.body(second), nullptr);
    // Destroying a body takes its colliders with it.
    EXPECT_FALSE(world.exists(collider));
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_EQ(world.colliderCount(), 0u);
}

} // namespace
} // namespace sw

namespace sw {
namespace {

TEST(Bodies, ADefinitionIsCheckedAtCreationAndAFaultyOneMadeSound) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        // The NaN and infinity come in as arguments because a lambda that captures them could not
        // be stored as a plain function pointer.
        void (*spoil)(BodyDef&, float, float);
        const char* problem;
    };
    const Case cases[] = {
        {"position", [](BodyDef& d, float n, float) { d.position.x = n; }, "the position is not finite"},
        {"rotation", [](BodyDef& d, float, float) { d.rotation = Quat(0, 0, 0, 0); }, "the rotation"},
        {"velocity", [](BodyDef& d, float, float i) { d.angularVelocity.y = i; },
         "the velocity is not finite"},
        {"no mass", [](BodyDef& d, float, float) { d.mass = 0; }, "the mass must be"},
        {"drag", [](BodyDef& d, float, float) { d.drag = -1; }, "drag and angular drag"},
        {"constraints", [](BodyDef& d, float, float) { d.constraints = 1u << 9; }, "constraints hold bits"},
    };
    // A null result means the definition is sound, and the defaults have to pass.
    EXPECT_EQ(bodyDefProblem(BodyDef{}), nullptr);
    for (const Case& c : cases) {
        // A fresh definition for each case keeps the faults apart, so the reported problem can
        // only come from this one.
        BodyDef def;
        c.spoil(def, nan, inf);
        const char* problem = bodyDefProblem(def);
        ASSERT_NE(problem, nullptr) << c.what;
        EXPECT_NE(std::string(problem).find(c.problem), std::string::npos) << problem;
        // A programmer's mistake stops a checked build; elsewhere the body is made sound.
        PhysicsWorld world;
        // In a debug build the statement runs in a child process and must die with a message
        // containing createBody, so the checks inside are not reached. With NDEBUG the statement
        // simply runs and those checks count.
        EXPECT_DEBUG_DEATH(
            {
                const Body* body = world.body(world.createBody(def));
                ASSERT_NE(body, nullptr);
                EXPECT_TRUE(body->position().isFinite() && body->rotation().isFinite()) << c.what;
                EXPECT_TRUE(body->velocity().isFinite() && body->angularVelocity().isFinite()) << c.what;
                EXPECT_GT(body->mass(), 0.0f) << c.what;
                EXPECT_GE(body->drag(), 0.0f) << c.what;
            },
            "createBody");
    }
}

} // namespace
} // namespace sw
