// Raising an event with a few run-time listeners, the common case of a frame (a wallet change, a
// health change): a raise holds its listener lists instead of copying them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/event.h"

namespace {

struct Counter {
    int total = 0;
    void add(int v) { total += v; }
};

void EventRaise(benchmark::State& state) {
    sw::Event<int> event;
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    for (Counter& c : counters)
        event.addListener(&c, &Counter::add);
    for (auto _ : state)
        event.raise(1);
    benchmark::DoNotOptimize(counters.front().total);
}
BENCHMARK(EventRaise)->Arg(1)->Arg(4)->Arg(16);

} // namespace

BENCHMARK_MAIN();
