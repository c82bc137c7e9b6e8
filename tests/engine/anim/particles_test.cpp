#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/core/random.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One burst of 30 at time zero. Every particle lives exactly 0.5 s, so they all die together,
// while their speeds vary from 4 to 6.
ParticleSettings explosion() {
    ParticleSettings s;
    s.duration = 1;
    s.looping = false;
    s.rateOverTime = 0;
    s.bursts = {{0, 30, 1, 0, 1}};
    s.startLifetime = {0.5f, 0.5f};
    s.startSpeed = {4, 6};
    s.shape = EmitShape::Sphere;
    s.shapeRadius = 0.5f;
    return s;
}

void run(ParticleSim& sim, float seconds, Random& random, EmitterPose pose = {}) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i)
        sim.simulate(kFrame, pose, random);
}

} // namespace

// The burst comes with the first frame. After 28 frames (0.467 s) all 30 still live, after 34
// (0.567 s) none do, and after 64 the one-second cycle has ended too.
TEST(Particles, BurstEmitsItsCountOnceAndParticlesDieAtTheirLifetime) {
    Random random(7);
    ParticleSim sim(explosion());
    sim.play();
    sim.simulate(kFrame, {}, random);
    EXPECT_EQ(sim.particles().size(), 30u);
    run(sim, 0.45f, random);
    EXPECT_EQ(sim.particles().size(), 30u);
    run(sim, 0.1f, random);
    EXPECT_TRUE(sim.particles().empty());
    EXPECT_TRUE(sim.isEmitting()); // the one-second cycle is not over yet
    run(sim, 0.5f, random);
    EXPECT_FALSE(sim.isEmitting());
    EXPECT_FALSE(sim.isAlive());
}

TEST(Particles, RepeatedBurstsAndLoopingCycles) {
    Random random(3);
    ParticleSettings s = explosion();
    s.looping = true;
    // Nobody dies within the test, so the live count equals the total emitted.
    s.startLifetime = {10, 10};
    s.bursts = {{0.1f, 5, 3, 0.2f, 1}}; // at 0.1, 0.3 and 0.5 s of every cycle
    ParticleSim sim(s);
    sim.play();
    // 21 frames cover the bursts at 0.1 and 0.3 s, which makes 10. The burst at 0.5 s brings 15,
    // and the one at 1.1 s, in the second cycle, brings 20.
    run(sim, 0.35f, random);
    EXPECT_EQ(sim.particles().size(), 10u);
    run(sim, 0.65f, random); // to 1.0 s: the third burst
    EXPECT_EQ(sim.particles().size(), 15u);
    run(sim, 0.15f, random); // the next cycle's first burst
    EXPECT_EQ(sim.particles().size(), 20u);
}

TEST(Particles, RateOverTimeAndTheParticleCap) {
    Random random(1);
    ParticleSettings s;
    s.rateOverTime = 30;
    s.startLifetime = {100, 100};
    s.maxParticles = 50;
    ParticleSim sim(s);
    sim.play();
    run(sim, 1, random);
    EXPECT_EQ(sim.particles().size(), 30u);
    // By 3 s the rate alone would have made 90 particles; emission halts at the cap of 50 and live
    // ones are not replaced.
    run(sim, 2, random);
    EXPECT_EQ(sim.particles().size(), 50u);
}

TEST(Particles, StartDelayStopAndClear) {
    Random random(1);
    ParticleSettings s;
    s.rateOverTime = 10;
    s.startDelay = 0.5f;
    s.startLifetime = {100, 100};
    ParticleSim sim(s);
    sim.play();
    run(sim, 0.5f, random);
    // The delay uses up the first half second. The next one emits 10 * 0.5 = 5 particles.
    EXPECT_TRUE(sim.particles().empty());
    run(sim, 0.5f, random);
    EXPECT_EQ(sim.particles().size(), 5u);
    sim.stop();
    run(sim, 1, random);
    EXPECT_EQ(sim.particles().size(), 5u); // stopped emitting; the live ones carry on
    EXPECT_TRUE(sim.isAlive());
    // Passing true also removes the live particles, so nothing is left alive.
    sim.stop(true);
    EXPECT_FALSE(sim.isAlive());
}

TEST(Particles, SameSeedSameParticles) {
    // Each call has its own generator and simulation, so the seed is the one difference between
    // runs. The particle list is returned by value, because the simulation ends with the call.
    auto simulate = [](std::uint64_t seed) {
        Random random(seed);
        ParticleSim sim(explosion());
        sim.play();
        run(sim, 0.2f, random);
        return sim.particles();
    };
    const auto a = simulate(42), b = simulate(42), c = simulate(43);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a[0].position, c[0].position);
}

TEST(Particles, GravityColourAndSizeOverLifetime) {
    Random random(1);
    ParticleSettings s;
    s.rateOverTime = 0;
    s.shape = EmitShape::Point;
    s.startSpeed = {0, 0};
    s.startLifetime = {1, 1};
    s.startSize = {2, 2};
    s.gravityModifier = 1;
    s.gravity = {0, -10, 0};
    s.colorOverLifetime = {{0, Color::white()}, {1, Color::clear()}};
    s.sizeOverLifetime = Curve::linear(0, 1, 1, 0);
    ParticleSim sim(s);
    // Emits directly without play(); simulate() still ages and moves such particles.
    sim.emit(1, {}, random);
    // 50 steps of 0.01 s are half the lifetime. Gravity gives a speed of -10 * 0.5 = -5 and a fall
    // of about 1.25, white to clear gives alpha 0.5, and the size is 2 * 0.5 = 1.
    for (int i = 0; i < 50; ++i)
        sim.simulate(0.01f, {}, random);
    ASSERT_EQ(sim.particles().size(), 1u);
    const Particle& p = sim.particles()[0];
    EXPECT_NEAR(p.velocity.y, -5, 1e-3f);
    EXPECT_LT(p.position.y, -1.2f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.size, 1, 1e-3f);
}

TEST(Particles, SimulationSpace) {
    Random random(1);
    ParticleSettings s;
    s.rateOverTime = 0;
    s.shape = EmitShape::Point;
    s.startSpeed = {1, 1};
    s.startLifetime = {10, 10};
    // Local: particles are kept relative to the emitter; the emitter's pose does not move them.
    ParticleSim local(s);
    local.emit(1, {{5, 0, 0}}, random);
    // The changed pose must have no effect: the particle moves 1 along its own forward axis, z,
    // and x stays 0.
    local.simulate(1, {{100, 0, 0}}, random);
    EXPECT_NEAR(local.particles()[0].position.z, 1, 1e-5f);
    EXPECT_NEAR(local.particles()[0].position.x, 0, 1e-5f);
    // World: born at the emitter, facing where it faces, then left behind.
    s.space = SimulationSpace::World;
    ParticleSim world(s);
    // Turning 90 degrees about y points forward along x, so the particle goes from 5 to 6 in one
    // second. The emitter's later move to 100 does not carry it along.
    world.emit(1, {{5, 0, 0}, Quat::euler(0, 90, 0)}, random);
    world.simulate(1, {{100, 0, 0}}, random);
    EXPECT_NEAR(world.particles()[0].position.x, 6, 1e-4f);
}

TEST(Particles, ConeSpreadStaysInsideItsAngle) {
    Random random(9);
    ParticleSettings s;
    s.shape = EmitShape::Cone;
    s.shapeAngle = 20;
    // A zero radius starts all particles at the tip, leaving the cone angle as the one source of
    // spread.
    s.shapeRadius = 0;
    s.rateOverTime = 0;
    ParticleSim sim(s);
    sim.emit(200, {}, random);
    // 200 samples test the limit of 20 degrees; the extra 0.01 allows for rounding in the angle.
    for (const Particle& p : sim.particles())
        EXPECT_LE(Vec3::angle(p.velocity, Vec3::forward()), 20.01f);
}

// An empty string means success here as well, and the error for an unknown shape quotes the name
// given.
TEST(Particles, ShapeAndSpaceNames) {
    EmitShape shape{};
    EXPECT_EQ(parseEmitShape("hemisphere", shape), "");
    EXPECT_EQ(shape, EmitShape::Hemisphere);
    EXPECT_NE(parseEmitShape("donut", shape).find("'donut'"), std::string::npos);
    SimulationSpace space{};
    EXPECT_EQ(parseSimulationSpace("world", space), "");
    EXPECT_NE(parseSimulationSpace("global", space), "");
}

// With the frame's shortcuts, particles whose colour and size cannot change keep them instead of
// working them out again each step. Side by side with a simulation that always does, every
// particle stays the same, also when a gradient or a size curve is added or taken away while
// particles fly.
TEST(Particles, KeepingPlainLooksChangesNothing) {
    ParticleSettings plain;
    plain.rateOverTime = 40;
    plain.startLifetime = {0.3f, 0.8f};
    plain.startColor = {1, 0.5f, 0.2f, 0.9f};
    plain.startColorAlt = {0.2f, 0.4f, 1, 1};
    plain.startSize = {0.5f, 1.5f};
    plain.drag = 0.2f; // keeps them on the step-by-step motion, so places compare exactly
    const std::vector<ColorKey> fade{{0, Color::white()}, {1, {1, 1, 1, 0}}};
    const Curve shrink({{0, 1, 0, 0}, {1, 0.2f, 0, 0}});
    struct Phase {
        const char* name;
        bool gradient, curve;
    } phases[] = {{"plain", false, false},        {"a gradient added", true, false},
                  {"taken away", false, false},   {"a size curve added", false, true},
                  {"and a gradient", true, true}, {"both taken away", false, false}};
    ParticleSim always(plain), kept(plain);
    kept.useShortcuts(true);
    Random a(3), b(3);
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        for (ParticleSim* sim : {&always, &kept}) {
            sim->settings().colorOverLifetime = phase.gradient ? fade : std::vector<ColorKey>{};
            sim->settings().sizeOverLifetime = phase.curve ? shrink : Curve{};
            sim->play();
        }
        for (int frame = 0; frame < 30; ++frame) {
            // Emitting stops a third of the way, so the next phase starts with only particles of
            // this one's looks.
            if (frame == 10)
                for (ParticleSim* sim : {&always, &kept})
                    sim->stop();
            always.simulate(kFrame, {}, a);
            kept.simulate(kFrame, {}, b);
            ASSERT_EQ(always.particles().size(), kept.particles().size());
            for (std::size_t i = 0; i < always.particles().size(); ++i) {
                const Particle &p = always.particles()[i], &q = kept.particles()[i];
                ASSERT_EQ(p.position, q.position);
                ASSERT_EQ(p.size, q.size);
                ASSERT_TRUE(p.color.r == q.color.r && p.color.g == q.color.g && p.color.b == q.color.b &&
                            p.color.a == q.color.a);
            }
        }
    }
}

// With the frame's shortcuts, particles without drag fly freely: each step only ages them, and
// where they are is worked out when asked for. Side by side with the step-by-step motion, over
// uneven frames, bursts, emits between steps, a local emitter that turns (its gravity changes)
// and drag switched on and off, the same particles live with the same ages, looks and random
// draws, and they are where the steps put them, to float rounding.
TEST(Particles, FreeFlightKeepsTheStepByStepMotion) {
    struct Case {
        const char* name;
        SimulationSpace space;
        float gravityModifier;
        bool turning;      // the emitter turns a little every frame
        bool dragMidway;   // drag for a stretch of frames
        bool fadingMidway; // a colour gradient for a stretch of frames
    };
    const Case cases[] = {
        {"world space, falling", SimulationSpace::World, 1, false, false, false},
        {"world space, no gravity", SimulationSpace::World, 0, true, false, false},
        {"local space, rising, still emitter", SimulationSpace::Local, -0.2f, false, false, false},
        {"local space, falling, turning emitter", SimulationSpace::Local, 1, true, false, false},
        {"drag for a while", SimulationSpace::World, 1, false, true, false},
        {"a fade for a while", SimulationSpace::Local, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSettings s = explosion();
        s.looping = true;
        s.rateOverTime = 40;
        s.bursts = {{0.2f, 12, 3, 0.3f, 1}};
        s.startLifetime = {0.3f, 1.2f};
        s.angularVelocity = {-90, 90};
        s.space = c.space;
        s.gravityModifier = c.gravityModifier;
        s.maxParticles = 70;
        ParticleSim stepped(s), flying(s);
        flying.useShortcuts(true);
        stepped.play();
        flying.play();
        Random a(11), b(11);
        EmitterPose pose{{3, 1, -2}, Quat::euler({0, 30, 0})};
        for (int frame = 0; frame < 240; ++frame) {
            const float dt = kFrame * (frame % 3 == 0 ? 1.7f : 0.8f);
            if (c.turning) pose.rotation = pose.rotation * Quat::euler({0, 2, 1});
            if (c.dragMidway)
                for (ParticleSim* sim : {&stepped, &flying})
                    sim->settings().drag = frame >= 60 && frame < 120 ? 0.5f : 0;
            if (c.fadingMidway)
                for (ParticleSim* sim : {&stepped, &flying})
                    sim->settings().colorOverLifetime =
                        frame >= 60 && frame < 120
                            ? std::vector<ColorKey>{{0, Color::white()}, {1, {1, 1, 1, 0}}}
                            : std::vector<ColorKey>{};
            if (frame % 50 == 7) {
                stepped.emit(3, pose, a);
                flying.emit(3, pose, b);
            }
            stepped.simulate(dt, pose, a);
            flying.simulate(dt, pose, b);
            ASSERT_EQ(stepped.particles().size(), flying.particles().size()) << "frame " << frame;
            for (std::size_t i = 0; i < stepped.particles().size(); ++i) {
                const Particle &p = stepped.particles()[i], &q = flying.particles()[i];
                ASSERT_EQ(p.age, q.age);
                ASSERT_EQ(p.size, q.size);
                ASSERT_TRUE(p.color == q.color);
                ASSERT_LT(Vec3::distance(p.position, q.position), 1e-3f) << "frame " << frame;
                ASSERT_LT(Vec3::distance(p.velocity, q.velocity), 1e-3f) << "frame " << frame;
                ASSERT_NEAR(p.rotation, q.rotation, 1e-2f) << "frame " << frame;
            }
        }
        EXPECT_EQ(a.value(), b.value()); // the same draws were made
        EXPECT_GT(stepped.particles().size(), 20u);
    }
}
