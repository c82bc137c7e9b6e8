// A play frame with 10 SetInt calls against a play frame with none, side by side in one run. A
// play frame is the engine's whole frame, as the game runs it: input, UI, the world's step.
//
// The save store writes at the frame's end on its own thread, so the frame pays only for
// serialising the record, never for the device's flush. The save folder is on a real disk:
// SALTWAKE_BENCH_DIR, else /var/tmp (never /dev/shm, where a flush costs nothing).
// Goal: frame with 10 SetInt / frame with none <= 1.1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/game_app.h"
#include "bench/ratio_report.h"
#include "engine/runtime/runtime.h"
#include "game/save/save_data.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kGoal = 1.1;

std::filesystem::path saveFolder() {
    const char* chosen = std::getenv("SALTWAKE_BENCH_DIR");
    const std::filesystem::path base = chosen ? chosen : "/var/tmp";
    return base / ("saltwake-bench-save-frame-" + std::to_string(::getpid()));
}

std::unique_ptr<sw::GameApp>& app() {
    static std::unique_ptr<sw::GameApp> instance;
    return instance;
}

void playFrame(benchmark::State& state) {
    sw::World& world = app()->world();
    sw::Engine& engine = app()->engine();
    const int sets = int(state.range(0));
    std::int32_t coins = 0;
    for (auto _ : state) {
        for (int i = 0; i < sets; ++i)
            sw::SaveData::setInt(world, "TotalCoin", ++coins);
        engine.frame(kFrame);
    }
}

// Repetitions interleaved at random, compared by the fastest: other work only ever adds time.
BENCHMARK(playFrame)->Arg(0)->Arg(10)->Repetitions(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());

    std::filesystem::create_directories(saveFolder());
    sw::AppOptions options;
    options.headless = true;
    options.dataDir = saveFolder().string();
    options.scene = "DayMode";
    app() = std::make_unique<sw::GameApp>(options, sw::findAssetsRoot(argv[0]));
    std::string error;
    if (!app()->start(error)) {
        std::fprintf(stderr, "bench_save_frame: %s\n", error.c_str());
        return 1;
    }
    app()->engine().run(120, kFrame); // the scene's first two seconds out of the way

    sw::bench::FastestReporter reporter(sw::bench::FastestReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    app().reset();
    std::filesystem::remove_all(saveFolder());

    const auto& t = reporter.seconds;
    if (!t.count("playFrame/0") || !t.count("playFrame/10")) return 0; // filtered
    const double ratio = t.at("playFrame/10") / t.at("playFrame/0");
    std::printf("folder: %s\n", saveFolder().parent_path().c_str());
    const bool ok = sw::bench::goalLine("play frame with 10 SetInt / with none", ratio, kGoal);
    std::fflush(stdout);
    return ok ? 0 : 1;
}
