// A busy sea: the play scene with everything its spawners put out, plus a fleet of 500 pooled
// boats that a spawner keeps on the sea. Each boat is a rigid body that steers at the player's
// boat, bumps into the others, and goes back to its pool after a fixed time, so the number out
// stays at about 500. After a warm-up the benchmark steps 10 minutes of frames (60 per second):
//   - simulation CPU per frame (the whole World step: hooks, physics, routines, pools; no drawing)
//     as a share of a 16.7 ms frame, goal at most 0.10;
//   - copies made after the pools are warm (each filled with its designer capacity of free copies,
//     then two minutes of play), by any pool or the sea-tile pooler, goal 0.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/game_app.h"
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
constexpr int kMeasuredFrames = 600 * 60; // 10 minutes of play

long g_collisions = 0; // collision contacts the fleet met

// Steers its body at the tracked boat and goes back to its pool `lifetime` seconds after each
// hand-out.
class BenchRammer : public Component {
public:
    static void describe(TypeBuilder<BenchRammer>& t) {
        t.field("target", &BenchRammer::target).field("lifetime", &BenchRammer::lifetime);
    }
    TargetSo* target = nullptr;
    float lifetime = 33.4f;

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

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// The game's assets plus the fleet: its template, its pool and a scene that is the play scene
// with one spawner more.
std::string makeAssets() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "saltwake-busy-sea";
    fs::remove_all(root);
    fs::copy(g_assets, root, fs::copy_options::recursive);
    writeFile(root / "templates" / "BenchRammer.json",
              R"({"name": "BenchRammer", "layer": "Fleet", "components": [
        {"type": "Rigidbody", "fields": {"useGravity": false, "drag": 1.5,
                                         "constraints": ["FreezePositionY", "FreezeRotation"]}},
        {"type": "SphereCollider", "fields": {"radius": 1.5}},
        {"type": "MeshRenderer", "fields": {"mesh": "Cube"}},
        {"type": "BenchRammer", "fields": {"target": {"asset": "PlayerTarget"}}}]})");
    writeFile(root / "data" / "BenchRammerPool.json", R"({"type": "ScriptAblePool", "fields": {
        "template": {"template": "BenchRammer"}, "defaultCapacity": 512, "maxSize": 600}})");
    std::ifstream in(root / "scenes" / "DayMode.json");
    std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string fleet = R"({"name": "BenchFleet", "components": [
        {"type": "PointInDonut2D", "fields": {"targetSo": {"asset": "PlayerTarget"},
                                              "spawnerInnerRadius": 20, "spawnerRadius": 120}},
        {"type": "AdaptiveSpawner", "fields": {"starPointSo": {"asset": "StarPoint"},
                                               "scriptAblePool": {"asset": "BenchRammerPool"},
                                               "curve": [[0, 0.066, 0, 0]]}}]},)";
    // The fleet bumps only into itself (a coin island pays a coin per bump, which no run sees
    // hundreds of times a minute), and the boat sails through islands as a player steers around
    // them, so islands come and go at the pace of a run that keeps moving.
    const auto ignore = scene.find("\"ignoreLayerCollisions\"");
    scene.insert(scene.find('[', ignore) + 1,
                 R"(["Fleet", "Island"], ["Fleet", "Player"], ["Player", "Island"], )");
    const auto objects = scene.find("\"objects\"");
    const auto open = scene.find('[', objects);
    scene.insert(open + 1, fleet);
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

double g_frameSeconds = 0;
int g_madeAfterWarm = -1;
int g_outAtEnd = 0;

void busySea(benchmark::State& state) {
    AppOptions options;
    options.headless = true;
    options.scene = "BusySea";
    options.dataDir = (std::filesystem::temp_directory_path() / "saltwake-busy-sea-data").string();
    GameApp app(options, makeAssets());
    app.registry().component<BenchRammer>("BenchRammer");
    std::string error;
    if (!app.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World& world = app.world();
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
    for (int i = 0; i < kWarmFrames; ++i)
        world.step(kFrame);
    const Counts warm = counts(world);
    const long collisionsBefore = g_collisions;
    for (auto _ : state)
        world.step(kFrame);
    state.counters["contactsPerSecond"] = double(g_collisions - collisionsBefore) / 600.0;
    const Counts end = counts(world);
    // Tiles made by the sea-tile pooler and copies made by the pools after the warm-up.
    g_madeAfterWarm = end.seaTiles - warm.seaTiles;
    if (g_madeAfterWarm > 0)
        std::printf("the sea-tile pooler made %d tiles after the warm-up\n", g_madeAfterWarm);
    for (const auto& [name, made] : end.created) {
        const auto before = warm.created.find(name);
        const int more = made - (before == warm.created.end() ? 0 : before->second);
        if (more > 0) std::printf("%s made %d copies after the warm-up\n", name.c_str(), more);
        g_madeAfterWarm += more;
    }
    g_outAtEnd = end.out;
    state.counters["pooledOut"] = double(end.out);
}

} // namespace

BENCHMARK(busySea)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

namespace {

class FrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) g_frameSeconds = r.GetAdjustedCPUTime() / 1000.0;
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
    if (g_madeAfterWarm < 0) return 0; // filtered out
    char label[160];
    std::snprintf(label, sizeof label, "busy sea (%d pooled out): CPU per frame %.3f ms / 16.7 ms",
                  g_outAtEnd, g_frameSeconds * 1000);
    std::printf("\n");
    const bool fast = bench::goalLine(label, g_frameSeconds / 0.0167, 0.10);
    const bool warm =
        bench::goalLine("copies made after the pools were warm, 10 minutes", g_madeAfterWarm, 0, 0);
    return fast && warm ? 0 : 1;
}
