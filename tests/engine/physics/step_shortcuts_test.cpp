// The step's shortcuts (PhysicsSettings::fastSteps) skip work whose result is known; these tests
// hold them to the results of the full work.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/narrowphase.h"
#include "tests/engine/physics/physics_test_support.h"

namespace sw {
namespace {

using namespace sw::testing;
using physics::WorldShape;

bool collides(const WorldShape& a, const WorldShape& b) {
    physics::Manifold m;
    return physics::collide(a, b, m);
}

// Boxes one inside the other, crossing, touching at a face, an edge or a corner, just apart, of no
// size, at sea scale against a boat; then a few thousand at random poses and sizes around the
// touching distance. The answer without contact points is collide's answer in every case, both
// ways round, and for round shapes against boxes too.
TEST(StepShortcuts, OverlapsAnswersAsCollideDoes) {
    struct Pose {
        ColliderDef def;
        Vec3 position;
        Quat rotation;
    };
    const Quat yaw = Quat::euler(0, 37, 0), tilt = Quat::euler(20, 45, 10);
    const std::vector<std::pair<Pose, Pose>> cases = {
        {{boxDef({50, 2, 50}), {}, {}}, {boxDef({1, 0.8f, 2.5f}), {10, 0.6f, -20}, yaw}},  // deep inside
        {{boxDef({50, 2, 50}), {}, {}}, {boxDef({1, 0.8f, 2.5f}), {49.5f, 0.6f, 0}, yaw}}, // on the edge
        {{boxDef({50, 2, 50}), {}, {}}, {boxDef({1, 0.8f, 2.5f}), {53, 0.6f, 0}, yaw}},    // just apart
        {{boxDef({1, 1, 1}), {}, {}}, {boxDef({1, 1, 1}), {2, 0, 0}, {}}},                 // face to face
        {{boxDef({1, 1, 1}), {}, {}}, {boxDef({1, 1, 1}), {2, 2, 0}, {}}},                 // edge to edge
        {{boxDef({1, 1, 1}), {}, {}}, {boxDef({1, 1, 1}), {2, 2, 2}, {}}},                 // corner to corner
        {{boxDef({1, 1, 1}), {}, {}}, {boxDef({1, 1, 1}), {2.0001f, 0, 0}, {}}},           // a hair apart
        {{boxDef({1, 1, 1}), {}, {}}, {boxDef({1, 1, 1}), {2.2f, 2.2f, 0}, tilt}},         // turned, apart
        {{boxDef({1, 1, 1}), {}, {}}, {boxDef({0, 0, 0}), {0, 0, 0}, {}}},                 // no size, inside
        {{boxDef({0, 0, 0}), {}, {}}, {boxDef({0, 0, 0}), {0, 0, 0}, {}}},                 // two points
        {{boxDef({0, 0, 0}), {}, {}}, {boxDef({0, 0, 0}), {0, 1e-6f, 0}, {}}},             // two points apart
        {{boxDef({1, 2, 3}), {}, tilt}, {boxDef({0.2f, 0.2f, 0.2f}), {0.1f, 0.1f, 0.1f}, yaw}},
    };
    auto check = [](const Pose& p, const Pose& q, const char* what) {
        const WorldShape a = physics::placeShape(p.def, p.position, p.rotation);
        const WorldShape b = physics::placeShape(q.def, q.position, q.rotation);
        EXPECT_EQ(physics::overlaps(a, b), collides(a, b)) << what;
        EXPECT_EQ(physics::overlaps(b, a), collides(b, a)) << what;
    };
    int touching = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        check(cases[i].first, cases[i].second, ("case " + std::to_string(i)).c_str());
        touching += collides(
            physics::placeShape(cases[i].first.def, cases[i].first.position, cases[i].first.rotation),
            physics::placeShape(cases[i].second.def, cases[i].second.position, cases[i].second.rotation));
    }
    EXPECT_GT(touching, 3);
    EXPECT_LT(touching, int(cases.size()));

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1, 1), extent(0.05f, 3), angle(-180, 180);
    auto randomShape = [&](int kind) {
        switch (kind) {
        case 0:
            return boxDef({extent(rng), extent(rng), extent(rng)});
        case 1:
            return sphereDef(extent(rng));
        default:
            return capsuleDef(extent(rng) * 0.5f, extent(rng) * 3);
        }
    };
    int randomTouching = 0;
    constexpr int kPairs = 3000;
    for (int i = 0; i < kPairs; ++i) {
        const Pose p{randomShape(0), {}, Quat::euler(angle(rng), angle(rng), angle(rng))};
        const Pose q{randomShape(i % 5 == 0 ? 1 + i % 2 : 0), Vec3{unit(rng), unit(rng), unit(rng)} * 5,
                     i % 3 == 0 ? Quat::euler(0, angle(rng), 0)
                                : Quat::euler(angle(rng), angle(rng), angle(rng))};
        check(p, q, "random pair");
        randomTouching += collides(physics::placeShape(p.def, p.position, p.rotation),
                                   physics::placeShape(q.def, q.position, q.rotation));
    }
    // Both answers came up often, so the pairs sat around the touching distance.
    EXPECT_GT(randomTouching, kPairs / 5);
    EXPECT_LT(randomTouching, kPairs * 4 / 5);
}

// Bodies that turn freely and bodies that turn only about the vertical (some pushed by a torque now
// and then, some spun from a negative zero), boxes that sail through box triggers and a fast one
// swept through a thin one, and solid boxes that hit each other: with the shortcuts on and off the
// world ends every step in the same state, bit for bit, with the same events.
TEST(StepShortcuts, StepsWithTheShortcutsMatchTheFullSteps) {
    struct Run {
        PhysicsWorld world;
        std::vector<BodyId> bodies;
        explicit Run(bool shortcuts) : world(settingsWith(shortcuts)) {
            world.setGravity(Vec3::zero());
            for (int i = 0; i < 4; ++i)
                world.createCollider({}, placed(boxDef({3, 1, 3}, true), {float(i) * 8, 0, 0}));
            world.createCollider({}, placed(boxDef({0.05f, 2, 2}, true), {40, 0, 6}));
            world.createCollider({}, placed(boxDef({1, 1, 1}), {20, 0, 6}));
            for (int i = 0; i < 8; ++i) {
                BodyDef def = bodyAt({float(i) * 4 - 4, 0, i < 6 ? 0.0f : 6.0f}, false, false);
                def.velocity = {i == 7 ? 90.0f : 3.0f, 0, i == 6 ? 0.5f : 0.0f};
                def.angularVelocity = i % 2 ? Vec3{-0.0f, 1.5f, -0.0f} : Vec3{0.3f, -0.7f, 0.2f};
                if (i % 2) def.constraints = FreezePositionY | FreezeRotationX | FreezeRotationZ;
                const BodyId b = world.createBody(def);
                world.createCollider(b, boxDef({0.5f, 0.4f, 1.2f}));
                bodies.push_back(b);
            }
        }
        static PhysicsSettings settingsWith(bool shortcuts) {
            PhysicsSettings s;
            s.fastSteps = shortcuts;
            return s;
        }
        void step(int i) {
            for (std::size_t k = 0; k < bodies.size(); ++k)
                if (Body* b = world.body(bodies[k]); b && (i + int(k)) % 7 == 0)
                    b->addTorque({0.2f, float(k) * 0.1f, -0.1f});
            world.step(kStep);
        }
    };
    Run fast(true), full(false);
    int triggers = 0, collisions = 0;
    for (int i = 0; i < 200; ++i) {
        fast.step(i);
        full.step(i);
        ASSERT_EQ(fast.world.stateHash(), full.world.stateHash()) << "step " << i;
        const std::vector<ContactEvent> a = fast.world.takeEvents(), b = full.world.takeEvents();
        ASSERT_EQ(a.size(), b.size()) << "step " << i;
        for (std::size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].kind, b[k].kind);
            EXPECT_EQ(a[k].a, b[k].a);
            EXPECT_EQ(a[k].b, b[k].b);
        }
        const EventCounts counts(a);
        triggers += counts.triggerEnter;
        collisions += counts.collisionEnter;
    }
    // The scene did what it was built for: pairs came and went of both kinds.
    EXPECT_GE(triggers, 8);
    EXPECT_GE(collisions, 1);
}

} // namespace
} // namespace sw
