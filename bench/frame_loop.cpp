// The frame loop's own cost: hooks dispatched by the World against a bare loop of virtual calls,
// and a frame with 100,000 pending waits (none due) against a frame with none.
#include <memory>
#include <vector>

#include "bench/ratio_report.h"
#include "engine/core/world.h"

using namespace sw;

namespace {

constexpr int kObjects = 10'000;

struct Ticker : Component {
    std::uint64_t ticks = 0;
    void onPhysicsStep() override { ++ticks; }
    void onFrame() override { ticks += 2; }
};

void worldHooks(benchmark::State& state) {
    World world;
    for (int i = 0; i < kObjects; ++i) {
        GameObject& go = world.createObject("Object");
        go.addComponent<Ticker>();
        go.addComponent<Ticker>();
    }
    world.step(0.02f); // first frames out of the way
    for (auto _ : state)
        world.step(0.02f); // one physics step and one frame
    state.SetItemsProcessed(state.iterations() * kObjects * 2 * 2);
}

void bareVirtualLoop(benchmark::State& state) {
    // The same kind of scene, its components called through their virtual hooks by a plain loop.
    World world;
    std::vector<Component*> comps;
    for (int i = 0; i < kObjects; ++i) {
        GameObject& go = world.createObject("Object");
        comps.push_back(&go.addComponent<Ticker>());
        comps.push_back(&go.addComponent<Ticker>());
    }
    for (auto _ : state) {
        for (auto& c : comps)
            c->onPhysicsStep();
        for (auto& c : comps)
            c->onFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects * 2 * 2);
}

struct Sleeper : Component {
    Routine sleep() { co_await waitSeconds(1e9); }
};

void frameWithWaits(benchmark::State& state) {
    World world;
    GameObject& go = world.createObject("Sleepers");
    auto& s = go.addComponent<Sleeper>();
    for (int i = 0; i < state.range(0); ++i)
        s.startRoutine(s.sleep());
    world.step(1.0f / 60);
    for (auto _ : state)
        world.step(1.0f / 60);
}

} // namespace

BENCHMARK(worldHooks)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareVirtualLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameWithWaits)->Arg(0)->Arg(100'000)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv) {
    return sw::bench::runWithRatios(argc, argv, [](const sw::bench::RatioReporter& r) {
        bool ok = r.ratio("hooks: world / bare virtual loop", "worldHooks", "bareVirtualLoop", 1.5);
        ok &=
            r.ratio("frame: 100,000 pending waits / none", "frameWithWaits/100000", "frameWithWaits/0", 1.5);
        return ok;
    });
}
