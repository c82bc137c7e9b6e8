// The play scene's frame: a seeded DayMode autopilot run.
//
// The frame's shortcuts, in one binary: the same run (seed 7, the bot steering) played in this
// process with the shortcuts of WorldConfig::frameShortcuts on (today's frame) and off (the frame
// as it was before them: the plain contact solver, every collider placed every step, the whole UI
// laid out every frame, every particle simulated, every pickup measuring its distance to the boat
// every frame). The run is kept alive for its whole time by this bench: whenever the player's
// health is below its maximum after a frame, it is healed back to full (as a healing island
// would), so every measured frame is a frame of play, never a paused game-over screen; the bench
// checks that time still runs at the end. The first 20 s are not timed (the scene loads, the
// pools fill), then 180 s of frames are, on this thread's CPU clock. Repetitions of the two are
// interleaved and the fastest of each is compared. Goal: on / off <= 0.5.
//
// A headless frame draws nothing, so work a shortcut leaves to drawing time (a matrix nobody asked
// for, a wake's age) would not be counted. The same two runs are also timed with the scene
// collected after every frame, as a drawn frame collects it for the GPU (every render component's
// draw items, the canvases), and printed beside the goal with what the collection alone took. The
// two sides play apart (the plain solver steers the run elsewhere), so the collections see
// somewhat different seas.
//
// Native against WebAssembly under Node: each side runs as a child process, and the program times
// its frames after the first 20 s itself (the snapshot's frameTimes.settledMicrosecondsPerFrame),
// which is what the page's own thread spends. The WebAssembly goal compares the settled frame of
// a module that Node compiled in full with its optimising compiler before the program started, so
// no compiling falls inside the timed frames whatever the number of cores: the code a browser
// runs once the game is warm. The settled frame of a module Node compiles as it warms is printed
// beside it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "bench/keep_alive.h"
#include "bench/ratio_report.h"
#include "engine/render/world_renderer.h"

extern char** environ;

namespace {

constexpr int kShortSeconds = 20;
constexpr int kLongSeconds = 200;
constexpr double kFrames = (kLongSeconds - kShortSeconds) * 60.0;

std::string binaryDir() {
    return std::filesystem::path(SALTWAKE_SOURCE_DIR) / "build";
}

// CPU seconds (user + system) of one child run; -1 when it could not run.
double childCpu(const std::vector<std::string>& argv, const std::string& workDir) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

std::string scratch() {
    return "/tmp/saltwake-bench-" + std::to_string(getpid());
}

std::vector<std::string> gameArgs(int seconds) {
    return {"--headless", "--autopilot",           "--seed",     "7",      "--scene", "DayMode",
            "--seconds",  std::to_string(seconds), "--data-dir", scratch()};
}

// The frame's seconds of each side, as last measured (the goal lines read them).
double gNativeSettled = 0, gWasmSettled = 0, gWasmSettledOptimised = 0;
double gShortcutsOn = 0, gShortcutsOff = 0, gCollectedOn = 0, gCollectedOff = 0;
bool gAlive = true;
std::string gAssets; // found from the bench's own path

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One in-process run per iteration; the iteration's time is the CPU of one timed frame.
void playedFrames(benchmark::State& state, bool shortcuts, bool collect, double& best) {
    for (auto _ : state) {
        sw::AppOptions options;
        options.headless = true;
        options.autopilot = true;
        options.seed = 7;
        options.seedGiven = true;
        options.scene = "DayMode";
        options.dataDir = scratch() + (shortcuts ? "-on" : "-off") + (collect ? "-collected" : "");
        options.frameShortcuts = shortcuts;
        double perFrame = 0;
        {
            sw::GameApp app(options, gAssets);
            std::string error;
            if (!app.start(error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            sw::HealthSo* health = sw::bench::playerHealth(app.world());
            if (!health) {
                state.SkipWithError("no HealthSo to keep the run alive with");
                return;
            }
            sw::SceneFrame frame;
            const auto play = [&] {
                app.playHeadless(1);
                sw::bench::keepAlive(health);
                if (collect) sw::collectScene(app.world(), nullptr, frame);
            };
            for (int i = 0; i < kShortSeconds * 60; ++i)
                play();
            const double started = threadCpuSeconds();
            for (int i = 0; i < int(kFrames); ++i)
                play();
            perFrame = (threadCpuSeconds() - started) / kFrames;
            if (app.world().time().timeScale() != 1) gAlive = false;
        }
        std::error_code ignored;
        std::filesystem::remove_all(options.dataDir, ignored);
        state.SetIterationTime(perFrame);
        if (best == 0 || perFrame < best) best = perFrame;
    }
}

void shortcutsOn(benchmark::State& state) {
    playedFrames(state, true, false, gShortcutsOn);
}

void shortcutsOff(benchmark::State& state) {
    playedFrames(state, false, false, gShortcutsOff);
}

void collectedShortcutsOn(benchmark::State& state) {
    playedFrames(state, true, true, gCollectedOn);
}

void collectedShortcutsOff(benchmark::State& state) {
    playedFrames(state, false, true, gCollectedOff);
}

// The snapshot's settled frame of one long run, in seconds; -1 when it could not be read.
double settledFrame(const std::vector<std::string>& program, const std::string& dir,
                    const std::string& hostPrefix) {
    const std::string state = scratch() + "-state.json";
    std::vector<std::string> run = program;
    for (const std::string& a : gameArgs(kLongSeconds))
        run.push_back(a);
    run.push_back("--state-out");
    run.push_back(hostPrefix + state);
    if (childCpu(run, dir) < 0) return -1;
    std::FILE* file = std::fopen(state.c_str(), "rb");
    if (!file) return -1;
    std::string text;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    std::remove(state.c_str());
    const std::string key = "\"settledMicrosecondsPerFrame\":";
    const std::size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::strtod(text.c_str() + at + key.size(), nullptr) * 1e-6;
}

void settledFrames(benchmark::State& state, const std::vector<std::string>& program, const std::string& dir,
                   const std::string& hostPrefix, double& best) {
    for (auto _ : state) {
        const double perFrame = settledFrame(program, dir, hostPrefix);
        if (perFrame <= 0) {
            state.SkipWithError(("no settled frame time from " + program.back()).c_str());
            return;
        }
        state.SetIterationTime(perFrame);
        if (best == 0 || perFrame < best) best = perFrame;
    }
}

const std::vector<std::string> kNode = {"node", "--no-experimental-fetch"};
// Every function compiled by the optimising compiler before the module runs.
const std::vector<std::string> kNodeOptimised = {"node", "--no-experimental-fetch",
                                                 "--no-wasm-lazy-compilation", "--no-liftoff"};

bool haveWebBuild(benchmark::State& state) {
    if (std::filesystem::exists(binaryDir() + "/web/saltwake.js")) return true;
    state.SkipWithError("no build/web/saltwake.js (make web)");
    return false;
}

void nativeSettledFrame(benchmark::State& state) {
    const std::string dir = binaryDir() + "/release";
    settledFrames(state, {dir + "/saltwake"}, dir, "", gNativeSettled);
}

void wasmSettled(benchmark::State& state, const std::vector<std::string>& node, double& best) {
    const std::string dir = binaryDir() + "/web";
    if (!haveWebBuild(state)) return;
    std::vector<std::string> program = node;
    program.push_back(dir + "/saltwake.js");
    // Under Node the program sees the host's files below /host.
    settledFrames(state, program, dir, "/host", best);
}

void wasmSettledFrame(benchmark::State& state) {
    wasmSettled(state, kNode, gWasmSettled);
}

void wasmSettledOptimisedFrame(benchmark::State& state) {
    wasmSettled(state, kNodeOptimised, gWasmSettledOptimised);
}

} // namespace

BENCHMARK(shortcutsOn)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(shortcutsOff)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(collectedShortcutsOn)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(collectedShortcutsOff)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(nativeSettledFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(wasmSettledFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(wasmSettledOptimisedFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    const auto built = std::filesystem::absolute(argv[0]).parent_path().parent_path() / "assets";
    gAssets = std::filesystem::is_directory(built) ? built.string() : sw::findAssetsRoot(nullptr);
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    int count = int(args.size());
    return sw::bench::runWithRatios(count, args.data(), [](const sw::bench::RatioReporter&) {
        bool ok = true;
        if (gShortcutsOn > 0 && gShortcutsOff > 0) {
            const double on = gShortcutsOn * 1e6, off = gShortcutsOff * 1e6;
            if (!gAlive) std::printf("a kept-alive run was paused at its end: not every frame was play\n");
            char label[160];
            std::snprintf(label, sizeof label,
                          "DayMode kept alive, frame CPU: shortcuts on / off %.2f / %.2f us", on, off);
            ok = sw::bench::goalLine(label, on / off, 0.5) && gAlive;
        }
        if (gCollectedOn > 0 && gCollectedOff > 0 && gShortcutsOn > 0 && gShortcutsOff > 0)
            std::printf(
                "DayMode kept alive, the scene collected after every frame: shortcuts on / off %.2f / %.2f us"
                " (the collection alone about %.2f / %.2f us)\n",
                gCollectedOn * 1e6, gCollectedOff * 1e6, (gCollectedOn - gShortcutsOn) * 1e6,
                (gCollectedOff - gShortcutsOff) * 1e6);
        const double nativeSettled = gNativeSettled * 1e6, wasmSettled = gWasmSettled * 1e6;
        const double wasmOptimised = gWasmSettledOptimised * 1e6;
        if (wasmSettled <= 0 || wasmOptimised <= 0 || nativeSettled <= 0) {
            std::printf("%-58s missing (no web build?)\n", "DayMode settled frame: wasm (Node) / native");
            return ok;
        }
        std::printf(
            "DayMode settled frame, compiling as it warms: wasm (Node) / native %.2f / %.2f us = %.3f\n",
            wasmSettled, nativeSettled, wasmSettled / nativeSettled);
        char label[160];
        std::snprintf(label, sizeof label, "DayMode settled frame: wasm (Node) / native %.2f / %.2f us",
                      wasmOptimised, nativeSettled);
        return sw::bench::goalLine(label, wasmOptimised / nativeSettled, 1.6) && ok;
    });
}
