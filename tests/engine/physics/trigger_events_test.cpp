/*
 * Drives a PhysicsWorld step by step and checks the contact events it reports, mostly for
 * triggers. The usual round is to write a pose with setPosition, call step, then drain the list
 * with takeEvents; events pile up until they are taken, so the place of the drain decides which
 * steps an event is counted for. Small scenes pin down entering, leaving, layers, removal and fast
 * moves with exact step numbers. The two large scenes at the end compare the reported pairs with a
 * plain distance test over all pairs of spheres, using a fixed seed so that a failure repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "tests/engine/physics/physics_test_support.h"

namespace sw {
namespace {

using namespace sw::testing;

// The extents along x must stay 0.5 and 1 in each case, because the expected step numbers follow
// from their sum of 1.5.
struct ShapePairCase {
    const char* name;
    ColliderDef mover; // x extent 0.5
    ColliderDef other; // x extent 1
};

class TriggerPassTest : public ::testing::TestWithParam<ShapePairCase> {};

// A kinematic mover written 0.3 units along x per step passes an object at the origin: the two
// touch while |x| <= 1.5, i.e. from step 12 (x = -1.4) to step 21 (x = 1.3).
TEST_P(TriggerPassTest, EntersOnceAndLeavesOnceWhileCrossing) {
    // Runs the crossing twice, since a pair is a trigger pair when either side is the trigger,
    // moving or not.
    for (const bool moverIsTrigger : {true, false}) {
        PhysicsWorld world;
        ColliderDef mover = GetParam().mover;
        ColliderDef other = GetParam().other;
        mover.isTrigger = moverIsTrigger;
        other.isTrigger = !moverIsTrigger;
        // The start at x = -5 is well outside the touching range, so the first enter comes from
        // the crossing and not from creation.
        const BodyId body = world.createBody(bodyAt({-5, 0, 0}, true));
        const ColliderId moverId = world.createCollider(body, mover);
        const ColliderId otherId = world.createCollider({}, other);
        std::vector<int> enters, exits;
        for (int n = 1; n <= 30; ++n) {
            // The position is computed from n rather than added up, so rounding does not build up
            // over the 30 steps.
            world.body(body)->setPosition({-5 + 0.3f * float(n), 0, 0});
            world.step(kStep);
            for (const ContactEvent& e : world.takeEvents()) {
                // Which collider comes first in an event is left open, so both orders are
                // accepted.
                EXPECT_TRUE((e.a == moverId && e.b == otherId) || (e.a == otherId && e.b == moverId));
                if (e.kind == ContactEventKind::TriggerEnter)
                    enters.push_back(n);
                else if (e.kind == ContactEventKind::TriggerExit)
                    exits.push_back(n);
                else
                    ADD_FAILURE() << "a trigger pair reported a collision";
            }
        }
        // Step 11 leaves the mover at x = -1.7, still apart, and step 12 at -1.4, touching.
        // Comparing whole lists also catches a second enter.
        EXPECT_EQ(enters, std::vector<int>{12})
            << GetParam().name << (moverIsTrigger ? " mover trigger" : "");
        // The exit belongs to the first step apart: step 21 is at x = 1.3, step 22 at 1.6.
        EXPECT_EQ(exits, std::vector<int>{22}) << GetParam().name;
    }
}

// Mixed pairs appear in both orders, so each shape is tried as mover and as obstacle. The rotated
// box is 0.2 thick along x until its quarter turn about y brings a half extent of 1 onto that
// axis; ignoring the rotation would shift both step numbers.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerPassTest,
    ::testing::Values(ShapePairCase{"sphere-sphere", sphereDef(0.5f), sphereDef(1)},
                      ShapePairCase{"sphere-box", sphereDef(0.5f), boxDef({1, 1, 1})},
                      ShapePairCase{"sphere-capsule", sphereDef(0.5f), capsuleDef(1, 4)},
                      ShapePairCase{"box-sphere", boxDef({0.5f, 0.5f, 0.5f}), sphereDef(1)},
                      ShapePairCase{"box-box", boxDef({0.5f, 0.5f, 0.5f}), boxDef({1, 1, 1})},
                      ShapePairCase{"box-capsule", boxDef({0.5f, 0.5f, 0.5f}), capsuleDef(1, 4)},
                      ShapePairCase{"capsule-sphere", capsuleDef(0.5f, 2), sphereDef(1)},
                      ShapePairCase{"capsule-box", capsuleDef(0.5f, 2), boxDef({1, 1, 1})},
                      ShapePairCase{"capsule-capsule", capsuleDef(0.5f, 2), capsuleDef(1, 4)},
                      ShapePairCase{"rotated box-box", boxDef({0.5f, 0.5f, 0.5f}),
                                    placed(boxDef({0.2f, 1, 1}), {}, Quat::euler(0, 90, 0))}),
    [](const auto& param) {
        // Hyphens and spaces are not allowed in test names, so both become underscores.
        std::string name = param.param.name;
        for (char& c : name)
            if (c == '-' || c == ' ') c = '_';
        return name;
    });

TEST(TriggerEvents, StayingInsideGivesNoFurtherEventsAndReentryEntersAgain) {
    PhysicsWorld world;
    const BodyId body = world.createBody(bodyAt({0, 0, 0}, true));
    world.createCollider(body, sphereDef(0.5f, true));
    world.createCollider({}, boxDef({2, 2, 2}));
    // The sphere touches the box while |x| <= 2.5. The first four positions are inside and give
    // one enter, 5 gives the exit, 6 gives nothing, and the repeated 0 at the end must not enter
    // twice.
    const float path[] = {0, 0.5f, 1, 0.5f, 5, 6, 0, 0};
    std::vector<ContactEventKind> kinds;
    for (const float x : path) {
        world.body(body)->setPosition({x, 0, 0});
        world.step(kStep);
        for (const ContactEvent& e : world.takeEvents())
            kinds.push_back(e.kind);
    }
    // 5 -> 6 -> 0 is a teleport back inside: enter again once.
    EXPECT_EQ(kinds,
              (std::vector<ContactEventKind>{ContactEventKind::TriggerEnter, ContactEventKind::TriggerExit,
                                             ContactEventKind::TriggerEnter}));
}

// Covers two overlapping pairs that must stay silent: two colliders without a body, and two
// colliders on the same body. The groups are 10 apart, so no pair between them can add an event.
TEST(TriggerEvents, NeedAtLeastOneBodyAndNeverMeetTheirOwnBody) {
    PhysicsWorld world;
    world.createCollider({}, sphereDef(1, true));
    world.createCollider({}, boxDef({1, 1, 1}));
    const BodyId body = world.createBody(bodyAt({10, 0, 0}, true));
    world.createCollider(body, sphereDef(1, true));
    world.createCollider(body, boxDef({1, 1, 1}));
    world.step(kStep);
    EXPECT_TRUE(world.takeEvents().empty());
}

TEST(TriggerEvents, TriggersDoNotPush) {
    PhysicsWorld world;
    // The body is dynamic but has no gravity, so any change of velocity or path would have to come
    // from the trigger around it.
    const BodyId body = world.createBody(bodyAt({0, 0.5f, 0}, false, false));
    world.body(body)->setVelocity({1, 0, 0});
    world.createCollider(body, sphereDef(0.5f));
    world.createCollider({}, boxDef({3, 3, 3}, true));
    for (int i = 0; i < 10; ++i)
        world.step(kStep);
    // Ten steps of 0.02 at speed 1 give 0.2, the distance of an undisturbed body.
    EXPECT_NEAR(world.body(body)->position().x, 0.2f, 1e-4f);
    EXPECT_EQ(world.body(body)->velocity(), Vec3(1, 0, 0));
    // The events of all ten steps are taken together, so a count of 1 also shows that staying
    // inside did not enter again.
    EXPECT_EQ(EventCounts(world.takeEvents()).triggerEnter, 1);
}

// One layer pairing. The cases include a layer paired with itself, both on and off, and the
// highest layer used here, 31.
struct LayerCase {
    int moverLayer, otherLayer;
    bool disableTheirPair;
    bool expectEvents;
};

class LayerMatrixTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerMatrixTest, DecidesWhichPairsMeet) {
    const LayerCase c = GetParam();
    PhysicsWorld world;
    // The layers are set in one order and read back in the other, so the setting has to be
    // symmetric.
    if (c.disableTheirPair) world.setLayersCollide(c.otherLayer, c.moverLayer, false);
    EXPECT_EQ(world.layersCollide(c.moverLayer, c.otherLayer), !c.disableTheirPair);
    // Both a trigger pair and a solid pair on the same layers.
    const BodyId trigger = world.createBody(bodyAt({0, 0, 0}, true));
    world.createCollider(trigger, sphereDef(0.5f, true, c.moverLayer));
    // Without gravity or velocity this sphere moves only if the box pushes it, which is why its
    // position can be compared exactly below. It sits 3 above the trigger sphere, too far for the
    // two to meet.
    const BodyId solid = world.createBody(bodyAt({0, 3, 0}, false, false));
    world.createCollider(solid, sphereDef(0.5f, false, c.moverLayer));
    // The box spans y from -2 to 4 and so overlaps both spheres, giving one trigger pair and one
    // solid pair.
    world.createCollider({}, placed(boxDef({1, 3, 1}, false, c.otherLayer), {0, 1, 0}));
    world.step(kStep);
    const EventCounts counts(world.takeEvents());
    EXPECT_EQ(counts.triggerEnter, c.expectEvents ? 1 : 0);
    EXPECT_EQ(counts.collisionEnter, c.expectEvents ? 1 : 0);
    // A pair that does not meet does not push either.
    EXPECT_EQ(world.body(solid)->position() == Vec3(0, 3, 0), !c.expectEvents);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerMatrixTest,
                         ::testing::Values(LayerCase{0, 0, false, true}, LayerCase{3, 7, false, true},
                                           LayerCase{3, 7, true, false}, LayerCase{31, 31, true, false},
                                           LayerCase{5, 5, false, true}));

// Switching off 1 with 2 must clear just that entry: each layer still meets itself, and 1 still
// meets 3.
TEST(TriggerEvents, OtherLayerPairsStillMeetWhenOnePairIsOff) {
    PhysicsWorld world;
    world.setLayersCollide(1, 2, false);
    EXPECT_FALSE(world.layersCollide(2, 1));
    EXPECT_TRUE(world.layersCollide(1, 1));
    EXPECT_TRUE(world.layersCollide(1, 3));
    EXPECT_TRUE(world.layersCollide(2, 2));
}

// An exit has to be queued by the removal itself, so code that tracks who is inside a zone is told
// even if no further step runs.
TEST(TriggerEvents, RemovingAMemberEndsItsPairsAtOnce) {
    enum class Removal { DestroyCollider, DisableCollider, DestroyBody };
    for (const Removal removal : {Removal::DestroyCollider, Removal::DisableCollider, Removal::DestroyBody}) {
        PhysicsWorld world;
        const BodyId body = world.createBody(bodyAt({0, 0, 0}, true));
        const ColliderId mover = world.createCollider(body, sphereDef(0.5f, true));
        const ColliderId zone = world.createCollider({}, boxDef({2, 2, 2}));
        world.step(kStep);
        // Draining here keeps the enter out of the list checked after the removal. It is an ASSERT
        // because without a pair there is nothing to end.
        ASSERT_EQ(EventCounts(world.takeEvents()).triggerEnter, 1);
        if (removal == Removal::DestroyCollider) world.destroyCollider(mover);
        if (removal == Removal::DisableCollider) world.setColliderEnabled(mover, false);
        // The collider is not destroyed by hand in this case; it has to go, and end its pair,
        // together with its body.
        if (removal == Removal::DestroyBody) world.destroyBody(body);
        const std::vector<ContactEvent> events = world.takeEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, ContactEventKind::TriggerExit);
        // The exit still carries the ids of both members, although one of them may no longer
        // exist.
        EXPECT_TRUE(events[0].a == mover || events[0].b == mover);
        EXPECT_TRUE(events[0].a == zone || events[0].b == zone);
        // The following step must not report the same exit a second time.
        world.step(kStep);
        EXPECT_TRUE(world.takeEvents().empty());
        if (removal == Removal::DisableCollider) {
            // Disabling keeps the collider and its id, so enabling it again while it overlaps
            // counts as a fresh enter. The destroyed ones are gone for good.
            world.setColliderEnabled(mover, true);
            world.step(kStep);
            EXPECT_EQ(EventCounts(world.takeEvents()).triggerEnter, 1);
        } else {
            EXPECT_FALSE(world.exists(mover));
        }
    }
}

TEST(TriggerEvents, AFastMoveIsSweptThroughThinTriggers) {
    // 3 units per step across a 0.2-thick trigger: the end poses never overlap it.
    PhysicsWorld world;
    const BodyId body = world.createBody(bodyAt({-4.5f, 0, 0}, true));
    world.createCollider(body, sphereDef(0.5f, true));
    world.createCollider({}, boxDef({0.1f, 2, 2}));
    // This step gives the body a previous pose to sweep from; a first placement is not swept.
    world.step(kStep);
    std::vector<std::pair<int, ContactEventKind>> seen;
    for (int n = 1; n <= 3; ++n) {
        // Positions are -1.5, 1.5 and 4.5, while the shapes touch only for |x| <= 0.6. Step 2
        // crosses that range and must enter; step 3 starts and ends beyond it and gives the exit.
        world.body(body)->setPosition({-4.5f + 3.0f * float(n), 0, 0});
        world.step(kStep);
        for (const ContactEvent& e : world.takeEvents())
            seen.push_back({n, e.kind});
    }
    const std::vector<std::pair<int, ContactEventKind>> expected{{2, ContactEventKind::TriggerEnter},
                                                                 {3, ContactEventKind::TriggerExit}};
    EXPECT_EQ(seen, expected);
}

// Both moves pass straight through the thin box, so a sweep over either one would add events.
TEST(TriggerEvents, TeleportsAndFirstPlacementsAreNotSwept) {
    PhysicsWorld world;
    world.createCollider({}, boxDef({0.1f, 2, 2}));
    // Created on one side and placed on the other before its first step.
    const BodyId body = world.createBody(bodyAt({-10, 0, 0}, true));
    world.createCollider(body, sphereDef(0.5f, true));
    // The body has not been stepped yet, so the way from -10 to 10 counts as placement and not as
    // motion.
    world.body(body)->setPosition({10, 0, 0});
    world.step(kStep);
    // Then a jump longer than the sweep limit.
    world.body(body)->setPosition({-40, 0, 0});
    world.step(kStep);
    EXPECT_TRUE(world.takeEvents().empty());
}

TEST(TriggerEvents, ManyMovingTriggersMatchABruteForceCount) {
    // Spheres scattered over cell borders, plus one trigger far larger than a grid cell.
    PhysicsWorld world;
    std::vector<Vec3> centers;
    std::vector<float> radii;
    std::uint32_t seed = 12345;
    // A linear congruential generator whose unsigned arithmetic wraps by definition. Dropping the
    // low 8 bits leaves 24, which a float holds exactly, so the result lies in [0, 1) and never
    // reaches 1.
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 600; ++i) {
        // Braces evaluate the calls from left to right, so the same seed gives the same layout
        // with any compiler; ordinary function arguments would not promise that order.
        const Vec3 c{next() * 120 - 60, next() * 4 - 2, next() * 120 - 60};
        const float r = 0.5f + next() * 3;
        const BodyId b = world.createBody(bodyAt(c, true));
        world.createCollider(b, sphereDef(r, true));
        centers.push_back(c);
        radii.push_back(r);
    }
    // The slab has no body, yet it pairs with the spheres because each of those has one. It
    // reaches far past them in x and z, so only the height decides whether they touch.
    world.createCollider({}, boxDef({500, 1, 500}, true));
    world.step(kStep);
    // Starting j at i + 1 counts each pair once, as the world must with a single enter per pair.
    int expected = 0;
    for (std::size_t i = 0; i < centers.size(); ++i)
        for (std::size_t j = i + 1; j < centers.size(); ++j)
            if ((centers[i] - centers[j]).length() <= radii[i] + radii[j]) ++expected;
    int spheresInSlab = 0;
    for (std::size_t i = 0; i < centers.size(); ++i)
        if (std::fabs(centers[i].y) <= 1 + radii[i]) ++spheresInSlab;
    // All bodies are new, so after one step the enters are exactly the touching pairs.
    EXPECT_EQ(EventCounts(world.takeEvents()).triggerEnter, expected + spheresInSlab);
}

TEST(TriggerEvents, RoamingTriggersKeepMatchingABruteForceSetStepAfterStep) {
    // Small cells, so the spheres keep crossing cell borders, crowd some cells and leave many
    // empty ones behind; the pairs the events describe must stay the touching ones, and queries
    // after a step must see every sphere where it now is.
    PhysicsSettings settings;
    settings.cellSize = 1;
    PhysicsWorld world(settings);
    std::uint32_t seed = 777;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    // The test's own copy of each sphere's state. Its position is written to the body, never read
    // back, so the brute-force check does not depend on the world.
    struct Roamer {
        BodyId body;
        ColliderId collider;
        Vec3 position, move;
        float radius;
    };
    std::vector<Roamer> roamers;
    for (int i = 0; i < 400; ++i) {
        Roamer r;
        r.position = {next() * 200 - 100, next() * 4 - 2, next() * 200 - 100};
        // Short moves (under half a radius), so nothing is swept and touching is a distance test.
        r.move = {next() * 1.4f - 0.7f, 0, next() * 1.4f - 0.7f};
        r.radius = 2 + next() * 1.5f;
        r.body = world.createBody(bodyAt(r.position, true));
        ColliderDef d = sphereDef(r.radius, true);
        // The index travels with the events as user data, which lets pairs be compared with the
        // plain i, j loops below.
        d.userData = std::uint64_t(i);
        r.collider = world.createCollider(r.body, d);
        roamers.push_back(r);
    }
    // The pairs as a listener would know them, built from enter and exit events alone and kept
    // across steps.
    std::set<std::pair<std::uint64_t, std::uint64_t>> pairs;
    for (int step = 0; step < 120; ++step) {
        for (Roamer& r : roamers) {
            r.position += r.move;
            // Turning the move around beyond 120 keeps the spheres in the area. The overshoot is
            // smaller than one move, so the next step brings them back inside.
            if (std::fabs(r.position.x) > 120) r.move.x = -r.move.x;
            if (std::fabs(r.position.z) > 120) r.move.z = -r.move.z;
            world.body(r.body)->setPosition(r.position);
        }
        world.step(kStep);
        for (const ContactEvent& e : world.takeEvents()) {
            // Puts the smaller index first to match the i < j order below. The result holds
            // references into the event, so it must not outlive this pass of the loop.
            const auto key = std::minmax(e.userDataA, e.userDataB);
            if (e.kind == ContactEventKind::TriggerEnter) {
                // A failed insert would mean a second enter without an exit between; the erase
                // below likewise demands that an exit ends a known pair.
                EXPECT_TRUE(pairs.insert(key).second);
            } else if (e.kind == ContactEventKind::TriggerExit) {
                EXPECT_EQ(pairs.erase(key), 1u);
            }
        }
        std::set<std::pair<std::uint64_t, std::uint64_t>> touching;
        for (std::size_t i = 0; i < roamers.size(); ++i)
            for (std::size_t j = i + 1; j < roamers.size(); ++j)
                if ((roamers[i].position - roamers[j].position).length() <=
                    roamers[i].radius + roamers[j].radius)
                    touching.insert({i, j});
        // Stops at the first differing step, because the running set would stay wrong in the steps
        // after it.
        ASSERT_EQ(pairs, touching) << "step " << step;
        // Every tenth step, 12 times in all, a query is compared as well. The expected list
        // follows the order of roamers, which is the creation order that overlapSphere returns.
        if (step % 10 == 9) {
            const Vec3 probe{next() * 200 - 100, 0, next() * 200 - 100};
            std::vector<ColliderId> expected;
            for (const Roamer& r : roamers)
                if ((r.position - probe).length() <= r.radius + 8) expected.push_back(r.collider);
            EXPECT_EQ(world.overlapSphere(probe, 8), expected) << "step " << step;
        }
    }
}

} // namespace
} // namespace sw
