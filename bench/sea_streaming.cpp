// Sea tile streaming while sailing: a boat runs 10 km straight and then in circles; each time it
// enters a new tile the layout is trimmed and refilled around that tile. The cost of one update
// must not grow with the distance sailed, and a pool sized for the radius never creates a tile.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/ratio_report.h"
#include "engine/core/world.h"
#include "game/player/boat_motion.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "game/world/object_pooler_v2.h"
#include "game/world/tile_layout.h"
#include "tests/game/world/sea_tile_builder.h"

using namespace sw;

namespace {

constexpr float kTileSize = 100.0f;
constexpr float kRadius = 320.0f; // as in the play scene
constexpr float kStep = 0.02f;
// Tile entries timed per case. Each waits for the boat to sail a whole tile, untimed: left to pick
// its own count, the library would sail for hours to fill its measuring time.
constexpr int kTileEntries = 400;

// Tiles with anchors on the eight neighbour cells, from a pool made up front.
struct SeaHost {
    std::vector<Vec3> offsets;
    std::vector<Vec3> positions{{}};
    std::vector<int> free;
    long created = 0;
    long createdAfterStart = 0;
    bool started = false;

    explicit SeaHost(int poolSize) {
        for (int x = -1; x <= 1; ++x)
            for (int z = -1; z <= 1; ++z)
                if (x != 0 || z != 0) offsets.push_back({float(x) * kTileSize, 0, float(z) * kTileSize});
        for (int i = 0; i < poolSize; ++i)
            grow();
    }
    void grow() {
        positions.push_back({});
        free.push_back(int(positions.size() - 1));
        ++created;
        if (started) ++createdAfterStart;
    }
    Vec3 tilePosition(int tile) const { return positions[std::size_t(tile)]; }
    std::size_t anchorCount(int) const { return offsets.size(); }
    Vec3 anchorPosition(int tile, std::size_t i) const { return tilePosition(tile) + offsets[i]; }
    int spawnTile(Vec3, Vec3 anchor) {
        if (free.empty()) grow();
        const int tile = free.back();
        free.pop_back();
        positions[std::size_t(tile)] = anchor;
        return tile;
    }
    void releaseTile(int tile) { free.push_back(tile); }
};

int tilesWithinRadius() {
    int count = 0;
    const int reach = int(kRadius / kTileSize) + 1;
    for (int x = -reach; x <= reach; ++x)
        for (int z = -reach; z <= reach; ++z)
            if (std::hypot(float(x) * kTileSize, float(z) * kTileSize) < kRadius) ++count;
    return count;
}

// The boat at rest speed on its heading, and the tile cell it is in.
struct Helm {
    BoatPose boat{{}, Quat::identity()};
    float heading = 0.0f;
    long cellX = 0, cellZ = 0;

    // One physics step; returns true when the boat entered a new tile.
    bool sail() {
        boat = stepBoat(boat, heading, 1.0f, 1.5f, 1.5f, kStep);
        const long x = std::lround(boat.position.x / kTileSize), z = std::lround(boat.position.z / kTileSize);
        if (x == cellX && z == cellZ) return false;
        cellX = x;
        cellZ = z;
        return true;
    }
    Vec3 cellCentre() const { return {float(cellX) * kTileSize, 0, float(cellZ) * kTileSize}; }
    float sailed() const { return boat.position.length(); }
};

// The boat, the layout and the tile whose trigger the boat is in.
struct Voyage : Helm {
    SeaHost host{tilesWithinRadius()};
    std::vector<int> live;
    long updates = 0;

    Voyage() {
        live.push_back(host.spawnTile({}, {}));
        fillLayout(live, {}, kRadius, host);
        host.started = true;
    }
    // What entering the tile's trigger does.
    void updateAroundEnteredTile() {
        updateLayout(live, cellCentre(), kRadius, host);
        ++updates;
    }
    bool step() {
        if (!sail()) return false;
        updateAroundEnteredTile();
        return true;
    }
};

// The same voyage through the real components: a pooler built from a code-made tile template
// and the FloorManager, inside a World.
struct TileTemplates : ContentSource {
    bool sceneExists(std::string_view) const override { return false; }
    bool buildScene(World&, Scene&, std::string&) override { return false; }
    GameObject* buildTemplate(World& world, std::string_view, Transform* parent, std::string&) override {
        return &test::buildSeaTile(world, parent, kTileSize);
    }
    GameObject* buildCopy(World&, const GameObject&, Transform*, std::string&) override { return nullptr; }
    std::unique_ptr<DataAsset> buildAsset(World&, std::string_view, std::string&) override { return nullptr; }
};

struct WorldVoyage : Helm {
    TileTemplates templates;
    World world;
    ObjectPoolerV2* pooler = nullptr;
    FloorManager* manager = nullptr;

    WorldVoyage() {
        world.setContentSource(&templates);
        GameObject& holder = world.createDormantObject("ObjectPoolerV2", nullptr);
        auto p = std::make_unique<ObjectPoolerV2>();
        p->pools.push_back({{"SeaTile"}, tilesWithinRadius()});
        pooler = p.get();
        holder.addComponent(std::move(p), hookMaskOf<ObjectPoolerV2>());
        world.activateBuilt(holder);
        manager = &world.createObject("FloorManager").addComponent<FloorManager>();
        manager->floorTemplates = {{"SeaTile"}};
        manager->spawnRadius = int(kRadius);
        world.step(1.0f / 60.0f);
    }
    // What the entered tile's trigger does.
    void updateAroundEnteredTile() {
        const Vec3 at = cellCentre();
        for (const auto& floor : manager->floors())
            if ((floor->transform().position() - at).sqrLength() < 1.0f) {
                manager->updateFloors(floor->transform());
                return;
            }
    }
};

void BM_UpdateAroundTileAfterDistance(benchmark::State& state) {
    Voyage voyage;
    while (voyage.sailed() < float(state.range(0)))
        voyage.step();
    for (auto _ : state) {
        state.PauseTiming();
        while (!voyage.sail()) {
        }
        state.ResumeTiming();
        voyage.updateAroundEnteredTile();
        benchmark::DoNotOptimize(voyage.live.data());
    }
    state.counters["liveTiles"] = double(voyage.live.size());
    state.counters["createdAfterStart"] = double(voyage.host.createdAfterStart);
}
BENCHMARK(BM_UpdateAroundTileAfterDistance)->Arg(0)->Arg(1000)->Arg(10000)->Iterations(kTileEntries);

void BM_FloorManagerUpdateAfterDistance(benchmark::State& state) {
    WorldVoyage voyage;
    while (voyage.sailed() < float(state.range(0)))
        if (voyage.sail()) voyage.updateAroundEnteredTile();
    for (auto _ : state) {
        state.PauseTiming();
        while (!voyage.sail()) {
        }
        state.ResumeTiming();
        voyage.updateAroundEnteredTile();
    }
    state.counters["liveTiles"] = double(voyage.manager->floors().size());
    state.counters["createdAfterStart"] = double(voyage.pooler->copiesMadeAfterStart());
}
BENCHMARK(BM_FloorManagerUpdateAfterDistance)->Arg(0)->Arg(1000)->Arg(10000)->Iterations(kTileEntries);

long createdAfterStart(const Voyage& v) {
    return v.host.createdAfterStart;
}
long createdAfterStart(const WorldVoyage& v) {
    return v.pooler->copiesMadeAfterStart();
}
std::size_t liveTiles(const Voyage& v) {
    return v.live.size();
}
std::size_t liveTiles(const WorldVoyage& v) {
    return v.manager->floors().size();
}

// Mean wall time of the tile updates within each leg of the voyage.
template <class V>
bool printVoyage(const char* title) {
    using Clock = std::chrono::steady_clock;
    V voyage;
    auto leg = [&](auto&& keepGoing, const char* name) {
        double ns = 0;
        long updates = 0;
        while (keepGoing()) {
            if (!voyage.sail()) continue;
            const auto t0 = Clock::now();
            voyage.updateAroundEnteredTile();
            const auto t1 = Clock::now();
            ns += double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count());
            ++updates;
        }
        const double mean = updates ? ns / double(updates) : 0.0;
        std::printf("  %-26s %6ld updates, %9.0f ns per update\n", name, updates, mean);
        return mean;
    };
    std::printf("%s (tile %.0f, radius %.0f, pool %d):\n", title, double(kTileSize), double(kRadius),
                tilesWithinRadius());
    const double firstKm = leg([&] { return voyage.sailed() < 1000.0f; }, "straight, first km");
    leg([&] { return voyage.sailed() < 9000.0f; }, "straight, km 1 to 9");
    const double lastKm = leg([&] { return voyage.sailed() < 10000.0f; }, "straight, last km");
    long circleSteps = 0;
    voyage.heading = 0.0f;
    const double circles = leg(
        [&] {
            // A full turn every 40 seconds: about a 72-unit circle radius at rest speed.
            voyage.heading = std::fmod(voyage.heading + 360.0f / (40.0f / kStep), 360.0f);
            return ++circleSteps < long(200.0f / kStep);
        },
        "circles, 200 s");
    std::printf("  live tiles %zu\n", liveTiles(voyage));
    // The cost of an update must not grow with the distance sailed (wall time: a margin for noise).
    const std::string name(title);
    bool ok =
        bench::goalLine(name + ": update, last km / first km", firstKm > 0 ? lastKm / firstKm : 0.0, 1.5, 2);
    ok = bench::goalLine(name + ": update, circles / first km", firstKm > 0 ? circles / firstKm : 0.0, 1.5,
                         2) &&
         ok;
    ok = bench::goalLine(name + ": tiles created after the start", double(createdAfterStart(voyage)), 0, 0) &&
         ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool layout = printVoyage<Voyage>("Layout alone");
    const bool world = printVoyage<WorldVoyage>("FloorManager and pool in a world");
    return layout && world ? 0 : 1;
}
