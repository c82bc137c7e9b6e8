// Handing out and giving back 10,000 copies in one frame: a pool asset (hand-out serials, checked
// give-backs, counters, weak free handles) against the plainest pool, a std::vector of handles
// used as the free stack. Both do the same work on the copies (activate on the way out, deactivate
// on the way back; bare objects, so that the activation costs as little as it can and the
// bookkeeping shows), so the ratio is what the pool's checks add. Goal: at most 1.2.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/ratio_report.h"
#include "engine/core/world.h"
#include "game/world/script_able_pool.h"
#include <cstdio>
#include <map>
#include <string>

using namespace sw;

namespace {

constexpr int kCopies = 10'000;

// A template source that makes bare objects.
struct BareSource : ContentSource {
    bool sceneExists(std::string_view) const override { return false; }
    bool buildScene(World&, Scene&, std::string& error) override {
        error = "no scenes";
        return false;
    }
    GameObject* buildTemplate(World& world, std::string_view, Transform* parent, std::string&) override {
        return &world.createDormantObject("Copy", parent);
    }
    GameObject* buildCopy(World&, const GameObject&, Transform*, std::string& error) override {
        error = "no copies";
        return nullptr;
    }
    std::unique_ptr<DataAsset> buildAsset(World&, std::string_view, std::string& error) override {
        error = "no assets";
        return nullptr;
    }
};

void poolAsset(benchmark::State& state) {
    BareSource source;
    World world;
    world.setContentSource(&source);
    auto made = std::make_unique<ScriptAblePool>();
    made->template_ = {"Copy"};
    made->maxSize = kCopies;
    auto& pool = static_cast<ScriptAblePool&>(world.addAsset("CopyPool", std::move(made)));
    std::vector<GameObject*> out;
    out.reserve(kCopies);
    // Warm: every copy made once, then all given back.
    for (int i = 0; i < kCopies; ++i)
        out.push_back(pool.get());
    for (GameObject* c : out)
        pool.release(*c);
    out.clear();
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i)
            out.push_back(pool.get());
        for (GameObject* c : out)
            pool.release(*c);
        out.clear();
        benchmark::ClobberMemory();
    }
    if (pool.created() != kCopies || pool.refusedGiveBacks() != 0)
        state.SkipWithError("the pool made or refused copies");
    state.SetItemsProcessed(state.iterations() * kCopies * 2);
    world.setContentSource(nullptr);
}

void vectorOfHandles(benchmark::State& state) {
    World world;
    std::vector<Handle<GameObject>> free;
    free.reserve(kCopies);
    for (int i = 0; i < kCopies; ++i) {
        GameObject& go = world.createObject("Copy");
        go.setActive(false);
        free.emplace_back(&go);
    }
    std::vector<GameObject*> out;
    out.reserve(kCopies);
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i) {
            GameObject* go = free.back().get();
            free.pop_back();
            go->setActive(true);
            out.push_back(go);
        }
        for (GameObject* go : out) {
            go->setActive(false);
            free.emplace_back(go);
        }
        out.clear();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCopies * 2);
}

} // namespace

// Side by side in one run, repetitions interleaved at random so that both see the same machine;
// the medians are compared.
BENCHMARK(poolAsset)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(vectorOfHandles)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

namespace {

// Keeps the median CPU time per benchmark.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians_[r.run_name.function_name] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double median(const std::string& name) const {
        auto it = medians_.find(name);
        return it == medians_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.median("poolAsset"), theirs = reporter.median("vectorOfHandles");
    if (ours <= 0 || theirs <= 0) {
        std::printf("\nmissing (filtered out?)\n");
        return 0;
    }
    char label[160];
    std::snprintf(label, sizeof label, "10,000 hand-outs and give-backs: pool asset / vector %.1f / %.1f",
                  ours, theirs);
    std::printf("\n");
    const bool ok = sw::bench::goalLine(label, ours / theirs, 1.2);
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
