// One physics step of a sparse sea: moving sphere triggers and static island boxes over 2 km by
// 2 km, with every trigger enter and exit delivered to a listener. Our world is measured against
// Bullet's collision world (dynamic AABB tree broad phase, same shapes, same moves, the same pair
// bookkeeping for enter and exit), and the ratios are printed at the end.
//
// How the cost grows with the body count is measured at equal density: 20,000 bodies on a sea ten
// times wider (and with ten times the islands) against 2,000 on the 2 km sea; that ratio carries
// the goal of at most 12. 20,000 bodies on the same 2 km sea are printed too, without a goal: ten
// times the density means each body meets ten times the neighbours, so candidate pairs grow about
// 15 times and real overlaps more than 100 times. Work that grows with the square of the density
// is super-linear for any engine (Bullet's own ratio there is printed beside ours).
//
// The machine may be shared: repetitions of the sizes are interleaved (unless the command line
// says otherwise) so that a change of load hits every size alike, and the best repetition of each
// is the one compared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_report.h"
#include "engine/physics/physics.h"

#if __has_include(<btBulletCollisionCommon.h>)
#include <btBulletCollisionCommon.h>
#define SALTWAKE_BENCH_HAS_BULLET 1
#else
#define SALTWAKE_BENCH_HAS_BULLET 0
#endif

namespace {

constexpr float kStep = 0.02f;
constexpr float kHalfSea = 1000; // the 2 km by 2 km sea
constexpr int kIslands = 200;

struct Mover {
    sw::Vec3 position, velocity;
    float radius;
};
struct Island {
    sw::Vec3 position, halfExtents;
    float yawDegrees;
};

struct Scene {
    std::vector<Mover> movers;
    std::vector<Island> islands;
    float halfSea = kHalfSea;
};

// `areaFactor` > 1 widens the sea (and multiplies the islands) to keep the density of the 2 km sea:
// it shows how the cost grows with the count alone, without the extra overlaps of a crowded sea.
Scene makeScene(int movers, int areaFactor = 1) {
    Scene s;
    s.halfSea = kHalfSea * std::sqrt(float(areaFactor));
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> sea(-s.halfSea, s.halfSea), unit(0, 1);
    for (int i = 0; i < movers; ++i) {
        const float heading = unit(rng) * 6.2831853f, speed = 5 + unit(rng) * 10;
        s.movers.push_back({{sea(rng), 0, sea(rng)},
                            {std::sin(heading) * speed, 0, std::cos(heading) * speed},
                            1 + unit(rng) * 2});
    }
    for (int i = 0; i < kIslands * areaFactor; ++i)
        s.islands.push_back({{sea(rng), 0, sea(rng)},
                             {5 + unit(rng) * 25, 3 + unit(rng) * 5, 5 + unit(rng) * 25},
                             unit(rng) * 360});
    return s;
}

// Both sides move their spheres with this, bouncing off the edges of the sea.
void advance(Scene& scene) {
    for (Mover& m : scene.movers) {
        m.position += m.velocity * kStep;
        if (std::fabs(m.position.x) > scene.halfSea) m.velocity.x = -m.velocity.x;
        if (std::fabs(m.position.z) > scene.halfSea) m.velocity.z = -m.velocity.z;
    }
}

// What a game component would do with the callbacks.
struct Listener {
    long enters = 0, exits = 0, collisions = 0;
};
__attribute__((noinline)) void onEnter(Listener& l, std::uint64_t, std::uint64_t) {
    ++l.enters;
}
__attribute__((noinline)) void onExit(Listener& l, std::uint64_t, std::uint64_t) {
    ++l.exits;
}

// ------------------------------------------------------------------------------------------------
// Ours

struct OurSide {
    sw::PhysicsWorld world;
    std::vector<sw::BodyId> bodies;
    Scene scene;
    Listener listener;

    explicit OurSide(int movers, int areaFactor = 1) : scene(makeScene(movers, areaFactor)) {
        for (std::size_t i = 0; i < scene.islands.size(); ++i) {
            const Island& is = scene.islands[i];
            sw::ColliderDef d;
            d.shape = sw::ShapeType::Box;
            d.halfExtents = is.halfExtents;
            d.position = is.position;
            d.rotation = sw::Quat::euler(0, is.yawDegrees, 0);
            d.userData = 100000 + i;
            world.createCollider({}, d);
        }
        for (std::size_t i = 0; i < scene.movers.size(); ++i) {
            sw::BodyDef b;
            b.position = scene.movers[i].position;
            b.isKinematic = true;
            b.userData = i;
            const sw::BodyId id = world.createBody(b);
            sw::ColliderDef d;
            d.radius = scene.movers[i].radius;
            d.isTrigger = true;
            d.userData = i;
            world.createCollider(id, d);
            bodies.push_back(id);
        }
    }

    void step() {
        advance(scene);
        for (std::size_t i = 0; i < bodies.size(); ++i)
            world.body(bodies[i])->setPosition(scene.movers[i].position);
        world.step(kStep);
        for (const sw::ContactEvent& e : world.events()) {
            switch (e.kind) {
            case sw::ContactEventKind::TriggerEnter:
                onEnter(listener, e.userDataA, e.userDataB);
                break;
            case sw::ContactEventKind::TriggerExit:
                onExit(listener, e.userDataA, e.userDataB);
                break;
            default:
                ++listener.collisions;
                break;
            }
        }
        world.takeEvents();
    }
};

void BM_OursStep(benchmark::State& state) {
    OurSide side(int(state.range(0)), int(state.range(1)));
    for (int i = 0; i < 10; ++i)
        side.step();
    for (auto _ : state)
        side.step();
    state.counters["enters"] =
        benchmark::Counter(double(side.listener.enters), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OursStep)
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->Args({20000, 10})
    ->ArgNames({"bodies", "area"})
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------------------------------------
// Bullet

#if SALTWAKE_BENCH_HAS_BULLET
struct BulletSide {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> movers;
    std::vector<std::uint64_t> pairs, current;
    Scene scene;
    Listener listener;

    explicit BulletSide(int moverCount) : scene(makeScene(moverCount)) {
        world.setForceUpdateAllAabbs(false);
        for (std::size_t i = 0; i < scene.islands.size(); ++i) {
            const Island& is = scene.islands[i];
            auto shape =
                std::make_unique<btBoxShape>(btVector3(is.halfExtents.x, is.halfExtents.y, is.halfExtents.z));
            auto object = std::make_unique<btCollisionObject>();
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(is.position.x, is.position.y, is.position.z));
            t.setRotation(btQuaternion(btVector3(0, 1, 0), is.yawDegrees * 0.017453292f));
            object->setWorldTransform(t);
            object->setCollisionShape(shape.get());
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            object->setUserIndex(int(100000 + i));
            world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        for (std::size_t i = 0; i < scene.movers.size(); ++i) {
            auto shape = std::make_unique<btSphereShape>(scene.movers[i].radius);
            auto object = std::make_unique<btCollisionObject>();
            btTransform t;
            t.setIdentity();
            const sw::Vec3 p = scene.movers[i].position;
            t.setOrigin(btVector3(p.x, p.y, p.z));
            object->setWorldTransform(t);
            object->setCollisionShape(shape.get());
            object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
            object->setActivationState(DISABLE_DEACTIVATION);
            object->setUserIndex(int(i));
            world.addCollisionObject(object.get(), btBroadphaseProxy::KinematicFilter,
                                     btBroadphaseProxy::AllFilter);
            movers.push_back(object.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
    }

    void step() {
        advance(scene);
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const sw::Vec3 p = scene.movers[i].position;
            movers[i]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
        }
        world.performDiscreteCollisionDetection();
        // Touching pairs this step, then the same sorted difference as ours for enter and exit.
        current.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            bool touching = false;
            for (int c = 0; c < manifold->getNumContacts() && !touching; ++c)
                touching = manifold->getContactPoint(c).getDistance() <= 0;
            if (!touching) continue;
            const auto a = std::uint32_t(manifold->getBody0()->getUserIndex());
            const auto b = std::uint32_t(manifold->getBody1()->getUserIndex());
            current.push_back(a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a);
        }
        std::sort(current.begin(), current.end());
        std::size_t i = 0, j = 0;
        while (i < pairs.size() || j < current.size()) {
            if (j == current.size() || (i < pairs.size() && pairs[i] < current[j])) {
                onExit(listener, pairs[i] >> 32, pairs[i] & 0xffffffffu);
                ++i;
            } else if (i == pairs.size() || current[j] < pairs[i]) {
                onEnter(listener, current[j] >> 32, current[j] & 0xffffffffu);
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        pairs.swap(current);
    }
};

void BM_BulletStep(benchmark::State& state) {
    BulletSide side(int(state.range(0)));
    if (state.range(1) != 1) state.SkipWithError("only the 2 km sea");
    for (int i = 0; i < 10; ++i)
        side.step();
    for (auto _ : state)
        side.step();
    state.counters["enters"] =
        benchmark::Counter(double(side.listener.enters), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BulletStep)
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->ArgNames({"bodies", "area"})
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);
#endif

// Keeps each benchmark's best time per step over its repetitions (the machine may be shared; the
// fastest run is the one least disturbed) so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                const std::string name = run.run_name.function_name + "/" + run.run_name.args;
                const double t = run.GetAdjustedRealTime();
                const auto it = times.find(name);
                if (it == times.end() || t < it->second) times[name] = t;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::string(a).starts_with("--benchmark_enable_random_interleaving");
        }))
        args.push_back(interleave.data());
    argc = int(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto time = [&](const char* name) {
        const auto it = reporter.times.find(name);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const double ours2k = time("BM_OursStep/bodies:2000/area:1");
    const double ours20k = time("BM_OursStep/bodies:20000/area:1");
    const double ours20kWide = time("BM_OursStep/bodies:20000/area:10");
    const double bullet2k = time("BM_BulletStep/bodies:2000/area:1");
    const double bullet20k = time("BM_BulletStep/bodies:20000/area:1");
    std::printf("best of the repetitions, microseconds per step: ours %.1f / %.1f, bullet %.1f / %.1f "
                "(2000 / 20000 on the 2 km sea)\n",
                ours2k, ours20k, bullet2k, bullet20k);
    if (ours2k > 0 && bullet2k > 0)
        sw::bench::goalLine("ratio ours/bullet, 2000 triggers + 200 boxes", ours2k / bullet2k, 1.0);
    if (ours20k > 0 && bullet20k > 0)
        std::printf("ratio ours/bullet, 20000 triggers + 200 boxes: %.3f\n", ours20k / bullet20k);
    if (ours2k > 0 && ours20kWide > 0)
        sw::bench::goalLine("ratio ours 20000 on a 10x sea (same density)/2000", ours20kWide / ours2k, 12, 2);
    if (ours2k > 0 && ours20k > 0)
        std::printf("ratio ours 20000 on the same sea (10x density)/2000: %.2f (pairs grow with the "
                    "density squared: no goal)\n",
                    ours20k / ours2k);
    if (bullet2k > 0 && bullet20k > 0)
        std::printf("ratio bullet 20000 on the same sea (10x density)/2000: %.2f\n", bullet20k / bullet2k);
    if (bullet2k == 0) std::printf("Bullet not found at build time: no comparison\n");
    return 0;
}
