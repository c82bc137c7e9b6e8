// A busy sea: the play scene with everything its spawners put out, plus a fleet of pooled boats
// that a spawner keeps on the sea (250 or 1,000 of them). Each boat is a rigid body that steers at
// the player's boat, bumps into the others, and goes back to its pool after a fixed time, so the
// number out stays about the fleet's size. After a two-minute warm-up the benchmark steps frames
// (60 per second): 10 minutes of them for the big fleet, 3 for the small one and for the big one
// with the frame's shortcuts off (WorldConfig::frameShortcuts: the frame as it was before them).
// The run is kept alive by this bench (the player is healed back to full whenever a frame ends
// below it), so every measured frame is play; the bench fails if a run still ended paused.
//   - simulation CPU per frame (the whole World step: hooks, physics, routines, pools; no drawing)
//     at 1,000 boats as a share of a 16.7 ms frame, goal at most 0.05;
//   - CPU per pooled object out at 1,000 boats against at 250, goal at most 1.3 (the frame grows
//     no faster than the sea);
//   - copies made after the pools are warm (each filled with its designer capacity of free copies,
//     then two minutes of play), by any pool or the sea-tile pooler, goal 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "bench/keep_alive.h"
#include "bench/ratio_report.h"
#include "engine/data/registry.h"
#include "engine/physics/physics.h"
#include "game/data/target_so.h"
#include "game/world/object_pooler_v2.h"
#include "game/world/pool_asset.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The fleet is full after its lifetime (33.4 s); an island stays at most about 42 s (from 200 units
// ahead until 260 behind).
constexpr int kWarmFrames = 120 * 60;
constexpr int kLongFrames = 600 * 60;  // 10 minutes of play
constexpr int kShortFrames = 180 * 60; // 3 minutes
constexpr int kSmallFleet = 250, kBigFleet = 1000;
constexpr float kLifetime = 33.4f;

long g_collisions = 0; // collision contacts the fleet met
bool g_paused = false; // some run ended paused: not every measured frame was play

// Steers its body at the tracked boat and goes back to its pool `lifetime` seconds after each
// hand-out.
class BenchRammer : public Component {
public:
    static void describe(TypeBuilder<BenchRammer>& t) {
        t.field("target", &BenchRammer::target).field("lifetime", &BenchRammer::lifetime);
    }
    TargetSo* target = nullptr;
    float lifetime = kLifetime;

    void onEnable() override { startRoutine(expire()); }
    void onCollisionEnter(const Collision&) override { ++g_collisions; }
    void onPhysicsStep() override {
        if (!body_) body_ = gameObject().getComponent<Rigidbody>();
        if (!body_ || !target) return;
        Vec3 to = target->position() - transform().position();
        to.y = 0;
        const float d = to.length();
        if (d > 1e-3f) body_->addForce(to * (30.0f / d));
    }

private:
    Routine expire() {
        co_await waitSeconds(lifetime);
        for (DataAsset* a : world().assets())
            if (auto* pool = dynamic_cast<PoolAsset*>(a); pool && pool->isOut(gameObject())) {
                pool->giveBack(gameObject());
                break;
            }
    }
    Rigidbody* body_ = nullptr;
};

std::string g_assets; // the build's assets folder (beside bench/), else the source tree's

// Seconds between two boats of a fleet of `fleet`: a whole number of frames, a hair less so that
// the spawner's timer has passed it on that frame.
float spawnInterval(int fleet) {
    const float frames = std::max(1.0f, std::round(kLifetime / kFrame / float(fleet)));
    return frames * kFrame - 1e-4f;
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// The game's assets plus a fleet of `fleet` boats: its template, its pool and a scene that is the
// play scene with one spawner more (one boat every lifetime / fleet seconds, as a whole number of
// frames: a spawner hands out at most one copy per frame once its interval has passed), with no
// cap on the copies it holds out.
std::string makeAssets(int fleet) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("saltwake-busy-sea-" + std::to_string(fleet));
    fs::remove_all(root);
    fs::copy(g_assets, root, fs::copy_options::recursive);
    writeFile(root / "templates" / "BenchRammer.json",
              R"({"name": "BenchRammer", "layer": "Fleet", "components": [
        {"type": "Rigidbody", "fields": {"useGravity": false, "drag": 1.5,
                                         "constraints": ["FreezePositionY", "FreezeRotation"]}},
        {"type": "SphereCollider", "fields": {"radius": 1.5}},
        {"type": "MeshRenderer", "fields": {"mesh": "Cube"}},
        {"type": "BenchRammer", "fields": {"target": {"asset": "PlayerTarget"}}}]})");
    writeFile(
        root / "data" / "BenchRammerPool.json",
        R"({"type": "ScriptAblePool", "fields": {"template": {"template": "BenchRammer"}, "defaultCapacity": )" +
            std::to_string(fleet + fleet / 8) + R"(, "maxSize": )" + std::to_string(fleet + fleet / 4) +
            "}}");
    std::ifstream in(root / "scenes" / "DayMode.json");
    std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string fleetObject = R"({"name": "BenchFleet", "components": [
        {"type": "PointInDonut2D", "fields": {"targetSo": {"asset": "PlayerTarget"},
                                              "spawnerInnerRadius": 20, "spawnerRadius": 120}},
        {"type": "AdaptiveSpawner", "fields": {"starPointSo": {"asset": "StarPoint"},
                                               "scriptAblePool": {"asset": "BenchRammerPool"},
                                               "curve": [[0, )" +
                                    std::to_string(spawnInterval(fleet)) + R"(, 0, 0]], "maxOut": 0}}]},)";
    // The fleet bumps only into itself (a coin island pays a coin per bump, which no run sees
    // hundreds of times a minute), and the boat sails through islands as a player steers around
    // them, so islands come and go at the pace of a run that keeps moving.
    const auto ignore = scene.find("\"ignoreLayerCollisions\"");
    scene.insert(scene.find('[', ignore) + 1,
                 R"(["Fleet", "Island"], ["Fleet", "Player"], ["Player", "Island"], )");
    const auto objects = scene.find("\"objects\"");
    const auto open = scene.find('[', objects);
    scene.insert(open + 1, fleetObject);
    writeFile(root / "scenes" / "BusySea.json", scene);
    return root.string();
}

struct Counts {
    std::map<std::string, int> created;
    int seaTiles = 0;
    int out = 0;
};

Counts counts(World& world) {
    Counts c;
    for (DataAsset* a : world.assets())
        if (auto* pool = dynamic_cast<PoolAsset*>(a)) {
            c.created[a->name()] = pool->created();
            c.out += pool->outCount();
        }
    if (ObjectPoolerV2* tiles = ObjectPoolerV2::instance(world)) c.seaTiles = tiles->copiesMadeAfterStart();
    return c;
}

// What each run measured, by its benchmark's name.
struct Measured {
    double frameSeconds = 0;
    int out = 0;
    int madeAfterWarm = 0;
};
std::map<std::string, Measured> g_measured;

std::string runName(int fleet, bool shortcuts) {
    return std::to_string(fleet) + (shortcuts ? "" : " without the shortcuts");
}

void busySea(benchmark::State& state) {
    const int fleet = int(state.range(0));
    const bool shortcuts = state.range(1) != 0;
    AppOptions options;
    options.headless = true;
    options.scene = "BusySea";
    options.frameShortcuts = shortcuts;
    options.dataDir = (std::filesystem::temp_directory_path() / "saltwake-busy-sea-data").string();
    GameApp app(options, makeAssets(fleet));
    app.registry().component<BenchRammer>("BenchRammer");
    std::string error;
    if (!app.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World& world = app.world();
    HealthSo* health = bench::playerHealth(world);
    if (!health) {
        state.SkipWithError("no HealthSo to keep the run alive with");
        return;
    }
    // Warm: every pool holds its designer capacity of free copies, then two minutes of play. The
    // first frame goes before the filling: the scene's components set up their pools then (a
    // fresh pool lets go of the copies it held).
    world.step(kFrame);
    for (DataAsset* a : world.assets())
        if (auto* pool = dynamic_cast<PoolAsset*>(a)) {
            std::vector<GameObject*> taken;
            for (int i = pool->freeCount(); i < pool->initialCapacity(); ++i)
                if (GameObject* copy = pool->take()) taken.push_back(copy);
            for (GameObject* copy : taken)
                pool->giveBack(*copy);
        }
    for (int i = 0; i < kWarmFrames; ++i) {
        world.step(kFrame);
        bench::keepAlive(health);
    }
    const Counts warm = counts(world);
    const long collisionsBefore = g_collisions;
    for (auto _ : state) {
        world.step(kFrame);
        bench::keepAlive(health);
    }
    if (world.time().timeScale() != 1) g_paused = true;
    state.counters["contactsPerSecond"] =
        double(g_collisions - collisionsBefore) / (double(state.iterations()) / 60);
    const Counts end = counts(world);
    Measured& m = g_measured[runName(fleet, shortcuts)];
    // Tiles made by the sea-tile pooler and copies made by the pools after the warm-up.
    m.madeAfterWarm = end.seaTiles - warm.seaTiles;
    if (m.madeAfterWarm > 0)
        std::printf("the sea-tile pooler made %d tiles after the warm-up\n", m.madeAfterWarm);
    for (const auto& [name, made] : end.created) {
        const auto before = warm.created.find(name);
        const int more = made - (before == warm.created.end() ? 0 : before->second);
        if (more > 0) std::printf("%s made %d copies after the warm-up\n", name.c_str(), more);
        m.madeAfterWarm += more;
    }
    m.out = end.out;
    state.counters["pooledOut"] = double(end.out);
}

} // namespace

BENCHMARK(busySea)
    ->Args({kBigFleet, 1})
    ->Iterations(kLongFrames)
    ->ArgNames({"fleet", "shortcuts"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(busySea)
    ->Args({kSmallFleet, 1})
    ->Args({kBigFleet, 0})
    ->Iterations(kShortFrames)
    ->ArgNames({"fleet", "shortcuts"})
    ->Unit(benchmark::kMillisecond);

namespace {

class FrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                const bool shortcuts = r.run_name.args.find("shortcuts:1") != std::string::npos;
                const int fleet =
                    r.run_name.args.find("fleet:250") != std::string::npos ? kSmallFleet : kBigFleet;
                g_measured[runName(fleet, shortcuts)].frameSeconds = r.GetAdjustedCPUTime() / 1000.0;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    const auto built = std::filesystem::absolute(argv[0]).parent_path().parent_path() / "assets";
    g_assets = std::filesystem::is_directory(built) ? built.string() : findAssetsRoot(nullptr);
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    bool ok = true;
    char label[160];
    for (const auto& [name, m] : g_measured)
        std::printf("busy sea, fleet of %s: %d pooled out, CPU per frame %.3f ms, %.2f us per object\n",
                    name.c_str(), m.out, m.frameSeconds * 1000,
                    m.out > 0 ? m.frameSeconds * 1e6 / m.out : 0.0);
    const auto big = g_measured.find(runName(kBigFleet, true));
    if (big != g_measured.end() && big->second.frameSeconds > 0) {
        const Measured& m = big->second;
        std::snprintf(label, sizeof label, "busy sea (%d pooled out): CPU per frame %.3f ms / 16.7 ms", m.out,
                      m.frameSeconds * 1000);
        ok &= bench::goalLine(label, m.frameSeconds / 0.0167, 0.05);
        ok &= bench::goalLine("copies made after the pools were warm, 10 minutes", m.madeAfterWarm, 0, 0);
        const auto small = g_measured.find(runName(kSmallFleet, true));
        if (small != g_measured.end() && small->second.frameSeconds > 0 && small->second.out > 0 &&
            m.out > 0) {
            const double perBig = m.frameSeconds / m.out,
                         perSmall = small->second.frameSeconds / small->second.out;
            std::snprintf(label, sizeof label, "busy sea, CPU per object: %d out / %d out %.2f / %.2f us",
                          m.out, small->second.out, perBig * 1e6, perSmall * 1e6);
            ok &= bench::goalLine(label, perBig / perSmall, 1.3);
        }
        const auto off = g_measured.find(runName(kBigFleet, false));
        if (off != g_measured.end() && off->second.frameSeconds > 0)
            std::printf("busy sea at %d boats: shortcuts on / off %.3f / %.3f ms = %.3f\n", kBigFleet,
                        m.frameSeconds * 1000, off->second.frameSeconds * 1000,
                        m.frameSeconds / off->second.frameSeconds);
    }
    if (g_paused) std::printf("a kept-alive run was paused at its end: not every frame was play\n");
    // A fleet that stays far below its size would meet every goal without measuring it.
    bool full = true;
    for (const auto& [name, m] : g_measured)
        if (m.frameSeconds > 0 && m.out < (name.starts_with("250") ? kSmallFleet : kBigFleet)) full = false;
    if (!full) std::printf("a fleet stayed below its size: the sea is not as busy as measured\n");
    return ok && !g_paused && full ? 0 : 1;
}
