// The busy sea's contacts: a fleet of dynamic round boats that all steer at one moving boat, crowd
// around it and shove each other, on our physics world and on Box2D 2.4 (the same scene in its
// plane). Each boat is a body of mass 1 and radius 1.5 with linear drag 1.5 and no turning, pushed
// by a force of 30 toward the boat, which sails a circle of 40 units at 8 units a second. Both
// sides step 0.02 s with their own recommended iterations (ours 4 velocity + 2 position with warm
// starting, Box2D's 8 + 3) and report every new contact to a listener. Our plain solver (8 + 3, no
// warm starting, the one before) with the grid as it was (12-unit cells checked one member at a
// time) is printed beside them.
//
// Repetitions are interleaved and the fastest of each side is compared (the machine may be shared).
// Goal: ours / Box2D <= 0.5 at 500 boats.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_report.h"
#include "engine/physics/physics.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kRadius = 1.5f;
constexpr float kDrag = 1.5f;
constexpr float kPush = 30;
constexpr int kWarmSteps = 500; // 10 s: the fleet has closed in and crowds the boat

struct Start {
    float x, z;
};

std::vector<Start> fleetStart(int count) {
    std::mt19937 rng(2027);
    std::uniform_real_distribution<float> angle(0, 6.2831853f), radius(20, 120);
    std::vector<Start> out;
    for (int i = 0; i < count; ++i) {
        const float a = angle(rng), r = radius(rng);
        out.push_back({std::sin(a) * r, std::cos(a) * r});
    }
    return out;
}

// Where the steered-at boat is after `step` steps.
void boatAt(long step, float& x, float& z) {
    const float a = float(step) * kStep * 8.0f / 40.0f;
    x = std::sin(a) * 40.0f;
    z = std::cos(a) * 40.0f;
}

// The push toward the boat from (px, pz).
bool pushFrom(float px, float pz, float bx, float bz, float& fx, float& fz) {
    const float dx = bx - px, dz = bz - pz, d = std::sqrt(dx * dx + dz * dz);
    if (d <= 1e-3f) return false;
    fx = dx * (kPush / d);
    fz = dz * (kPush / d);
    return true;
}

// ------------------------------------------------------------------------------------------------
// Ours

sw::PhysicsSettings ourSettings(bool plain) {
    sw::PhysicsSettings s;
    if (plain) { // the solver as it was before the warm-started one
        s.fastSolver = false;
        s.fastPairs = false;
        s.cellSize = 12;
        s.velocityIterations = 8;
        s.positionIterations = 3;
    }
    return s;
}

struct OurFleet {
    sw::PhysicsWorld world;
    std::vector<sw::BodyId> boats;
    long steps = 0, contacts = 0;

    OurFleet(int count, bool plain) : world(ourSettings(plain)) {
        world.setGravity({});
        for (const Start& s : fleetStart(count)) {
            sw::BodyDef b;
            b.position = {s.x, 0, s.z};
            b.useGravity = false;
            b.drag = kDrag;
            b.constraints = sw::FreezePositionY | sw::FreezeRotation;
            const sw::BodyId id = world.createBody(b);
            sw::ColliderDef d;
            d.radius = kRadius;
            world.createCollider(id, d);
            boats.push_back(id);
        }
    }

    void step() {
        float bx, bz;
        boatAt(steps++, bx, bz);
        for (const sw::BodyId id : boats) {
            sw::Body& b = *world.body(id);
            const sw::Vec3 p = b.position();
            float fx, fz;
            if (pushFrom(p.x, p.z, bx, bz, fx, fz)) b.addForce({fx, 0, fz});
        }
        world.step(kStep);
        for (const sw::ContactEvent& e : world.events())
            if (e.kind == sw::ContactEventKind::CollisionEnter) ++contacts;
        world.takeEvents();
    }
};

// ------------------------------------------------------------------------------------------------
// Box2D

class CountingListener : public b2ContactListener {
public:
    long contacts = 0;
    void BeginContact(b2Contact*) override { ++contacts; }
};

struct Box2dFleet {
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> boats;
    CountingListener listener;
    long steps = 0;

    explicit Box2dFleet(int count) {
        world.SetContactListener(&listener);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f / (3.14159265f * kRadius * kRadius); // mass 1
        fixture.friction = 0.6f;
        for (const Start& s : fleetStart(count)) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(s.x, s.z);
            def.fixedRotation = true;
            def.linearDamping = kDrag; // the same damping law as ours: v / (1 + drag * dt)
            b2Body* body = world.CreateBody(&def);
            body->CreateFixture(&fixture);
            boats.push_back(body);
        }
    }

    void step() {
        float bx, bz;
        boatAt(steps++, bx, bz);
        for (b2Body* b : boats) {
            const b2Vec2 p = b->GetPosition();
            float fx, fz;
            if (pushFrom(p.x, p.y, bx, bz, fx, fz)) b->ApplyForceToCenter(b2Vec2(fx, fz), true);
        }
        world.Step(kStep, 8, 3);
    }
};

void runOurs(benchmark::State& state, bool plain) {
    OurFleet fleet(int(state.range(0)), plain);
    for (int i = 0; i < kWarmSteps; ++i)
        fleet.step();
    const long before = fleet.contacts;
    for (auto _ : state)
        fleet.step();
    state.counters["newContactsPerStep"] =
        benchmark::Counter(double(fleet.contacts - before), benchmark::Counter::kAvgIterations);
}

void ours(benchmark::State& state) {
    runOurs(state, false);
}

// The same with the plain solver (no goal: how far the warm-started one came).
void oursPlain(benchmark::State& state) {
    runOurs(state, true);
}

void box2d(benchmark::State& state) {
    Box2dFleet fleet(int(state.range(0)));
    for (int i = 0; i < kWarmSteps; ++i)
        fleet.step();
    const long before = fleet.listener.contacts;
    for (auto _ : state)
        fleet.step();
    state.counters["newContactsPerStep"] =
        benchmark::Counter(double(fleet.listener.contacts - before), benchmark::Counter::kAvgIterations);
    state.counters["touching"] = double(fleet.world.GetContactCount());
}

} // namespace

BENCHMARK(ours)->Arg(500)->ArgName("boats")->Repetitions(5)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(oursPlain)->Arg(500)->ArgName("boats")->Repetitions(5)->Iterations(1500)->Unit(
    benchmark::kMicrosecond);
BENCHMARK(box2d)->Arg(500)->ArgName("boats")->Repetitions(5)->Iterations(1500)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    sw::bench::FastestReporter reporter(sw::bench::FastestReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& t = reporter.seconds;
    if (!t.count("ours/boats:500") || !t.count("box2d/boats:500")) return 0; // filtered
    const double a = t.at("ours/boats:500") * 1e6, b = t.at("box2d/boats:500") * 1e6;
    char label[160];
    std::snprintf(label, sizeof label, "busy sea contacts, 500 boats: ours / Box2D %.1f / %.1f us", a, b);
    std::printf("\n");
    if (t.count("oursPlain/boats:500")) {
        const double plain = t.at("oursPlain/boats:500") * 1e6;
        std::printf("busy sea contacts, 500 boats: the plain solver / Box2D %.1f / %.1f us = %.3f\n", plain,
                    b, plain / b);
    }
    return sw::bench::goalLine(label, a / b, 0.5) ? 0 : 1;
}
