/*
 * Drives PhysicsWorld directly, without scene objects or components: a test creates bodies and
 * colliders, steps the world by kStep, then reads the bodies and the contact events back. Events
 * pile up until takeEvents hands them over, so a test may collect them after each step or count
 * them once at the end. Expected values follow from the shapes' sizes, from momentum, or from a
 * second run under other settings. The later tests compare whole scenes: a body held at its height
 * with a free one, a run with its repeat, and the warm started solver with the plain one.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/engine/physics/physics_test_support.h"

namespace sw {
namespace {

using namespace sw::testing;

// Static ground: a box whose top face is at y = 0.
ColliderId addGround(PhysicsWorld& world) {
    // An empty BodyId makes the collider static. The box has a half height of 1 around y = -1, so
    // it spans -2 to 0.
    return world.createCollider({}, placed(boxDef({20, 1, 20}), {0, -1, 0}));
}

struct DropCase {
    const char* name;
    ColliderDef shape;
    // It follows from the shape's half height: 0.5 for the sphere, 0.25 for the box, 1.0 for the
    // upright capsule, whose height of 2 includes its caps, and its radius of 0.25 once it lies
    // down.
    float restHeight; // centre height when resting on the ground
};

class DropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTest, FallingShapeSettlesOnTheGroundWithOneCollisionEnter) {
    PhysicsWorld world;
    const ColliderId ground = addGround(world);
    const BodyId body = world.createBody(bodyAt({0, 3, 0}));
    const ColliderId shape = world.createCollider(body, GetParam().shape);
    std::vector<ContactEvent> enters;
    int exits = 0;
    for (int i = 0; i < 250; ++i) {
        world.step(kStep);
        // Taken after every step so that the whole fall is covered: a shape that hopped on landing
        // would show up as an exit and a second enter.
        for (const ContactEvent& e : world.takeEvents()) {
            if (e.kind == ContactEventKind::CollisionEnter) enters.push_back(e);
            if (e.kind == ContactEventKind::CollisionExit) ++exits;
        }
    }
    const Body& b = *world.body(body);
    EXPECT_NEAR(b.position().y, GetParam().restHeight, 0.02f);
    EXPECT_NEAR(b.position().x, 0, 0.01f);
    EXPECT_NEAR(b.velocity().length(), 0, 0.05f);
    EXPECT_LT(Quat::angle(b.rotation(), Quat::identity()), 1.0f);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(exits, 0);
    // The event's `a` is whichever collider was created first: the ground. It was pushed down.
    const ContactEvent& e = enters[0];
    EXPECT_EQ(e.a, ground);
    EXPECT_EQ(e.b, shape);
    // The normal points from b towards a, here from the shape down to the ground.
    EXPECT_NEAR(e.normal.y, -1, 1e-3f);
    EXPECT_LT(e.impulse.y, 0);
    EXPECT_NEAR(e.point.y, 0, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DropTest,
                         ::testing::Values(DropCase{"sphere", sphereDef(0.5f), 0.5f},
                                           DropCase{"box", boxDef({0.5f, 0.25f, 0.5f}), 0.25f},
                                           DropCase{"capsule", capsuleDef(0.25f, 2), 1.0f},
                                           DropCase{"lying capsule",
                                                    placed(capsuleDef(0.25f, 2), {}, Quat::euler(0, 0, 90)),
                                                    0.25f}),
                         [](const auto& param) {
                             // Test names may not contain spaces, so "lying capsule" becomes
                             // "lying_capsule".
                             std::string name = param.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST(Contacts, BouncinessDecidesHowHighASphereComesBack) {
    for (const float bounciness : {0.0f, 0.5f, 1.0f}) {
        PhysicsWorld world;
        addGround(world);
        // The centre is one radius above the ground, so the sphere is touching from the start and
        // meets the ground at once. With gravity off, its speed after the bounce is left alone for
        // the steps that follow.
        const BodyId body = world.createBody(bodyAt({0, 0.5f, 0}, false, false));
        world.body(body)->setVelocity({0, -5, 0});
        ColliderDef ball = sphereDef(0.5f);
        ball.bounciness = bounciness;
        world.createCollider(body, ball);
        // The ground keeps its default bounciness 0, so the pair bounces with the average.
        for (int i = 0; i < 3; ++i)
            world.step(kStep);
        // The average of the sphere's value and the ground's 0 halves the bounce: 1 sends it back
        // at 5 * 1 * 0.5 = 2.5, 0.5 at 1.25, and 0 leaves it at rest.
        EXPECT_NEAR(world.body(body)->velocity().y, 5 * bounciness * 0.5f, 0.05f) << bounciness;
    }
}

TEST(Contacts, AFastSphereDoesNotTunnelThroughAThinWall) {
    PhysicsWorld world;
    world.createCollider({}, placed(boxDef({0.1f, 5, 5}), {5, 0, 0}));
    const BodyId body = world.createBody(bodyAt({0, 0, 0}, false, false));
    // The wall spans x = 4.9 to 5.1. Moving 3 units at a time, the centre would go from 3 to 6,
    // and at neither place does a sphere of radius 0.25 overlap the wall, so checking end
    // positions alone would miss it.
    world.body(body)->setVelocity({150, 0, 0}); // 3 units per step
    world.createCollider(body, sphereDef(0.25f));
    for (int i = 0; i < 10; ++i)
        world.step(kStep);
    EXPECT_LT(world.body(body)->position().x, 5);
    EXPECT_LE(world.body(body)->velocity().x, 0.01f);
    // The events of all ten steps are counted together; the sphere may be held at the wall but
    // must not meet it twice.
    EXPECT_EQ(EventCounts(world.takeEvents()).collisionEnter, 1);
}

TEST(Contacts, ATransformDrivenBodyIsHeldOutsideAnIslandAndGetsABounceImpulse) {
    // The player boat writes its own pose every step and has a body only to be stopped.
    PhysicsWorld world;
    const ColliderId island = world.createCollider({}, placed(boxDef({3, 2, 3}), {0, 0, 10}));
    const BodyId boat = world.createBody(bodyAt({0, 0, 0}, false, false));
    const ColliderId hull = world.createCollider(boat, boxDef({0.5f, 0.5f, 1}));
    std::vector<ContactEvent> enters;
    float furthest = 0;
    // Left alone the hull would end at 60 * 0.225 = 13.5, past the island's far face at z = 13.
    // The moves after the first contact keep pressing it in, and still a single enter is expected.
    for (int i = 0; i < 60; ++i) {
        Body& b = *world.body(boat);
        b.setPosition(b.position() + Vec3{0, 0, 0.225f});
        world.step(kStep);
        // Read after the step, so it measures where the solver left the boat and not how deep the
        // move had put it.
        furthest = std::max(furthest, world.body(boat)->position().z);
        for (const ContactEvent& e : world.takeEvents())
            if (e.kind == ContactEventKind::CollisionEnter) enters.push_back(e);
    }
    // The island's near face is at z = 7, the boat's half length 1.
    EXPECT_LT(furthest, 6.0f + 0.3f);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].a, island);
    EXPECT_EQ(enters[0].b, hull);
    // The island (a) was pushed along +z; the boat got the opposite, so negating the island's
    // impulse and giving it to the boat bounces the boat back.
    EXPECT_GT(enters[0].impulse.z, 0.1f);
    // From b towards a again: the hull's push on the island points along +z.
    EXPECT_NEAR(enters[0].normal.z, 1, 1e-3f);
}

TEST(Contacts, AForcePushedBodyStopsAgainstAStaticBox) {
    PhysicsWorld world;
    world.createCollider({}, placed(boxDef({3, 2, 3}), {0, 0, 10}));
    BodyDef def = bodyAt({0, 0, 0}, false, false);
    def.constraints = FreezePositionY | FreezeRotationX | FreezeRotationZ;
    const BodyId enemy = world.createBody(def);
    world.createCollider(enemy, sphereDef(1));
    for (int i = 0; i < 300; ++i) {
        // Given anew before each step, so the sphere keeps pressing on the box rather than
        // coasting into it.
        world.body(enemy)->addForce({0, 0, 7.5f});
        world.step(kStep);
    }
    // The box's near face is at 10 - 3 = 7, and the sphere's radius of 1 puts its centre at 6.
    EXPECT_NEAR(world.body(enemy)->position().z, 6, 0.02f);
    EXPECT_NEAR(world.body(enemy)->velocity().z, 0, 0.2f);
}

TEST(Contacts, AKinematicBodyPushesADynamicOneAndIsNotPushedBack) {
    PhysicsWorld world;
    const BodyId pusher = world.createBody(bodyAt({0, 0, 0}, true));
    world.createCollider(pusher, boxDef({0.5f, 0.5f, 0.5f}));
    // The gap to the pusher is 1.6 - 0.5 - 0.5 = 0.6, which takes the pusher 12 moves of 0.05 to
    // close. The ball starts at rest, so any speed it has later comes from the push.
    const BodyId ball = world.createBody(bodyAt({1.6f, 0, 0}, false, false));
    world.createCollider(ball, sphereDef(0.5f));
    for (int n = 1; n <= 50; ++n) {
        // The target is worked out from n instead of being added up, so no rounding gathers and
        // the end at 2.5 can be compared closely.
        world.body(pusher)->movePosition({0.05f * float(n), 0, 0});
        world.step(kStep);
    }
    EXPECT_FLOAT_EQ(world.body(pusher)->position().x, 2.5f);
    EXPECT_GE(world.body(ball)->position().x, 2.5f + 1 - 0.02f);
    // A move of 0.05 in each step of 0.02 seconds is a speed of 2.5, and the ball has to travel at
    // least about that fast to stay ahead.
    EXPECT_GE(world.body(ball)->velocity().x, 2.5f - 0.05f);
    EXPECT_EQ(EventCounts(world.takeEvents()).collisionEnter, 1);
}

// All three shapes overlap from the start: a box reaching 1 from the origin and two spheres of
// radius 1 centred 0.5 to either side. No side can be moved by a contact, so there must be no
// event and no correction of position.
TEST(Contacts, KinematicAndStaticSolidsDoNotMeet) {
    PhysicsWorld world;
    world.createCollider({}, boxDef({1, 1, 1}));
    const BodyId a = world.createBody(bodyAt({0.5f, 0, 0}, true));
    world.createCollider(a, sphereDef(1));
    const BodyId b = world.createBody(bodyAt({-0.5f, 0, 0}, true));
    world.createCollider(b, sphereDef(1));
    world.step(kStep);
    EXPECT_TRUE(world.takeEvents().empty());
    EXPECT_EQ(world.body(a)->position(), Vec3(0.5f, 0, 0));
}

TEST(Contacts, TwoDynamicBodiesExchangeMomentum) {
    PhysicsWorld world;
    const BodyId a = world.createBody(bodyAt({0, 0, 0}, false, false));
    // The gap is 1.05 - 1 = 0.05, and the first sphere covers 5 * 0.02 = 0.1 in a step, so they
    // meet in the first one.
    const BodyId b = world.createBody(bodyAt({1.05f, 0, 0}, false, false));
    ColliderDef elastic = sphereDef(0.5f);
    // Both spheres share this definition, so the average is 1 as well. An elastic head-on hit
    // between equal masses swaps the velocities: the first stops and the second leaves with 5.
    elastic.bounciness = 1;
    elastic.friction = 0;
    world.createCollider(a, elastic);
    world.createCollider(b, elastic);
    world.body(a)->setVelocity({5, 0, 0});
    for (int i = 0; i < 5; ++i)
        world.step(kStep);
    EXPECT_NEAR(world.body(a)->velocity().x, 0, 0.05f);
    EXPECT_NEAR(world.body(b)->velocity().x, 5, 0.05f);
}

// Boats are held at their height and cannot turn, and their contacts are solved on the sea plane
// alone. A body free to move up and down (no gravity, nothing to lift it) must end the same.
struct LevelCase {
    const char* name;
    Vec3 velocity;
    Vec3 otherAt; // a second sphere's place, or a static box's when otherStatic
    bool otherStatic;
    float friction, bounciness;
};

class LevelContactTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelContactTest, AHeldBodyMeetsOthersAsAFreeOneDoes) {
    const LevelCase& c = GetParam();
    // Runs the same meeting with the given position constraint and returns where the mover ends
    // and how fast it goes. Rotation is frozen in either run, so freedom to move in height is the
    // one difference.
    auto run = [&](std::uint32_t held) {
        PhysicsWorld world;
        ColliderDef round = sphereDef(1);
        round.friction = c.friction;
        round.bounciness = c.bounciness;
        BodyDef def = bodyAt({}, false, false);
        def.constraints = held | FreezeRotation;
        def.velocity = c.velocity;
        const BodyId mover = world.createBody(def);
        world.createCollider(mover, round);
        if (c.otherStatic) {
            ColliderDef wall = placed(boxDef({0.5f, 2, 6}), c.otherAt);
            // Only friction is copied to the wall. Its bounciness stays at the default 0, so the
            // bouncing case uses the average, 0.4 for a mover with 0.8.
            wall.friction = c.friction;
            world.createCollider({}, wall);
        } else {
            // The definition is reused on purpose: the second sphere gets the same constraints as
            // the mover, and just its place and velocity change.
            def.position = c.otherAt;
            def.velocity = {};
            world.createCollider(world.createBody(def), round);
        }
        for (int i = 0; i < 40; ++i)
            world.step(kStep);
        return std::pair{world.body(mover)->position(), world.body(mover)->velocity()};
    };
    // The two results are compared within a tolerance, since the two runs reach the answer by
    // different arithmetic.
    const auto [heldAt, heldVelocity] = run(FreezePositionY);
    const auto [freeAt, freeVelocity] = run(0);
    EXPECT_TRUE(approximately(heldAt, freeAt, 1e-4f));
    EXPECT_TRUE(approximately(heldVelocity, freeVelocity, 1e-4f));
}

// The cases vary the direction of the contact. In the glancing one the centres are 1.2 apart in z,
// so the spheres, touching at a distance of 2, meet when they are 1.6 apart in x, and the line
// between them is slanted (0.8 along x, 0.6 along z). The ramming one is straight on.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelContactTest,
    ::testing::Values(LevelCase{"grazing_a_wall", {6, 0, 3}, {2, 0, 0}, true, 0.6f, 0},
                      LevelCase{"bouncing_off_a_wall", {8, 0, 0}, {2, 0, 0}, true, 0, 0.8f},
                      LevelCase{"glancing_a_boat", {6, 0, 0}, {3, 0, 1.2f}, false, 0.6f, 0.3f},
                      LevelCase{"ramming_a_boat", {6, 0, 0}, {3, 0, 0}, false, 0.6f, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// Builds a busy scene: boxes, spheres and capsules falling onto islands and onto each other.
struct BusyResult {
    std::uint64_t hash;
    float lowest;
    float fastest;
};

BusyResult runBusyScene(int steps) {
    PhysicsWorld world;
    addGround(world);
    // The fixed seed gives every call the same scene. The values a distribution draws can differ
    // between standard libraries, so hashes are worth comparing between runs of one build, not
    // against a stored number.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int i = 0; i < 8; ++i)
        world.createCollider({}, placed(boxDef({1, 1, 1}), {u(rng) * 8, 1, u(rng) * 8}));
    std::vector<BodyId> bodies;
    for (int i = 0; i < 120; ++i) {
        // Start heights climb from 2 to 37.7 in steps of 0.3, so the shapes arrive one after
        // another and land on those already down.
        BodyDef def = bodyAt({u(rng) * 8, 2 + float(i) * 0.3f, u(rng) * 8});
        def.rotation = Quat::euler(u(rng) * 180, u(rng) * 180, u(rng) * 180);
        def.velocity = {u(rng), 0, u(rng)};
        const BodyId b = world.createBody(def);
        bodies.push_back(b);
        const int kind = i % 3;
        world.createCollider(b, kind == 0
                                    ? sphereDef(0.4f)
                                    : (kind == 1 ? boxDef({0.4f, 0.3f, 0.5f}) : capsuleDef(0.3f, 1.2f)));
    }
    for (int i = 0; i < steps; ++i) {
        world.step(kStep);
        // Taken and thrown away, so that the events of a long run don't pile up.
        world.takeEvents();
    }
    // The extremes start at infinity and 0, so the first body replaces the lowest height whatever
    // it is.
    BusyResult r{world.stateHash(), INFINITY, 0};
    for (const BodyId b : bodies) {
        r.lowest = std::min(r.lowest, world.body(b)->position().y);
        r.fastest = std::max(r.fastest, world.body(b)->velocity().length());
    }
    return r;
}

TEST(Contacts, TheSameStepsGiveTheSameState) {
    const BusyResult first = runBusyScene(150);
    EXPECT_EQ(first.hash, runBusyScene(150).hash);
    // One step fewer must give another hash; without this check a hash that ignored the state
    // would pass the line above.
    EXPECT_NE(first.hash, runBusyScene(149).hash);
    // Nothing fell through the ground or was flung away.
    EXPECT_GT(first.lowest, 0.1f);
    // A limit against shapes shot out by a deep overlap. The height check leaves room too: the
    // smallest half height among the shapes is 0.3, so centres at rest stay well above 0.1.
    EXPECT_LT(first.fastest, 10.0f);
}

} // namespace
} // namespace sw

namespace sw {
namespace {

using namespace sw::testing;

// How still a crowd is: 40 round boats pushed at one point until they pack around it (as a fleet
// rams the player), and a stack of five boxes on the ground.
struct Stillness {
    float deepestOverlap = 0; // the crowd's, after it packed
    float fastestCrowd = 0;   // the crowd's quickest body then
    float stackDrift = 0;     // the stack's top box: its distance from where it should rest
    float fastestStack = 0;
};

Stillness stillness(PhysicsSettings settings) {
    Stillness out;
    {
        settings.gravity = {};
        PhysicsWorld world(settings);
        // Seeded anew in each call, so both solvers get the same boats in the same places.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> u(-15, 15);
        std::vector<BodyId> crowd;
        for (int i = 0; i < 40; ++i) {
            BodyDef def = bodyAt({u(rng), 0, u(rng)}, false, false);
            // Drag takes energy out of the crowd; without it the boats would keep swinging through
            // the middle, and their speed would say little about the solver.
            def.drag = 1.5f;
            def.constraints = FreezePositionY | FreezeRotation;
            crowd.push_back(world.createBody(def));
            world.createCollider(crowd.back(), sphereDef(1));
        }
        for (int step = 0; step < 400; ++step) {
            for (const BodyId id : crowd) {
                Body& b = *world.body(id);
                const Vec3 to = -b.position();
                // A boat almost exactly at the centre has no usable direction, and normalizing a
                // vector of nearly no length could yield nonsense, so it gets no push in that
                // step.
                if (to.length() > 1e-3f) b.addForce(to.normalized() * 30);
            }
            world.step(kStep);
            world.takeEvents();
        }
        // Measured once, after the last step: these are the values of the packed crowd, not the
        // peaks while it was closing in.
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            const Body& a = *world.body(crowd[i]);
            out.fastestCrowd = std::max(out.fastestCrowd, a.velocity().length());
            // Two spheres of radius 1 overlap by 2 minus the distance of their centres: 1.97 apart
            // gives 0.03. Pairs that stand apart give a negative value, which the starting 0
            // hides. Beginning at i + 1 visits each pair once.
            for (std::size_t j = i + 1; j < crowd.size(); ++j)
                out.deepestOverlap = std::max(
                    out.deepestOverlap, 2 - Vec3::distance(a.position(), world.body(crowd[j])->position()));
        }
    }
    {
        PhysicsWorld world(settings);
        world.createCollider({}, placed(boxDef({20, 1, 20}), {0, -1, 0}));
        BodyId top;
        for (int i = 0; i < 5; ++i) {
            top = world.createBody(bodyAt({0, 0.5f + float(i) * 1.02f, 0}));
            world.createCollider(top, boxDef({0.5f, 0.5f, 0.5f}));
        }
        for (int step = 0; step < 300; ++step) {
            world.step(kStep);
            world.takeEvents();
        }
        const Body& b = *world.body(top);
        out.stackDrift = (b.position() - Vec3{0, 4.5f, 0}).length();
        out.fastestStack = b.velocity().length();
    }
    return out;
}

// The default iterations (4 velocity + 2 position, warm started) were chosen with this measure:
// 2 + 1 and 3 + 1 packed the crowd about twice as deep as the plain solver's 8 + 3.
TEST(Contacts, TheWarmStartedSolverKeepsCrowdsAndStacksAsStillAsThePlainOneWithTwiceTheIterations) {
    PhysicsSettings plain;
    plain.fastSolver = false;
    plain.velocityIterations = 8;
    plain.positionIterations = 3;
    const Stillness reference = stillness(plain);
    const Stillness fast = stillness(PhysicsSettings{});
    // The floor of 0.02 keeps the limit reasonable when the reference is nearly perfect: an
    // overlap of 0.01 would otherwise allow just 0.015. The fixed limit on the next line takes
    // over once the reference itself is deeper than about 0.033.
    EXPECT_LE(fast.deepestOverlap, std::max(reference.deepestOverlap * 1.5f, 0.02f));
    EXPECT_LE(fast.deepestOverlap, 0.05f) << "of a radius of 1";
    // Here too the floor matters: a reference crowd that has come almost to rest would otherwise
    // demand a speed of nearly 0.
    EXPECT_LE(fast.fastestCrowd, std::max(reference.fastestCrowd, 0.05f));
    EXPECT_LE(fast.stackDrift, reference.stackDrift + 0.01f);
    EXPECT_LE(fast.fastestStack, std::max(reference.fastestStack, 0.01f));
}

} // namespace
} // namespace sw
