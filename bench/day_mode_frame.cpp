// The play scene's frame: a seeded DayMode autopilot run, native and as WebAssembly under Node.
//
// Two measures. The process's CPU: each side runs the same command line twice, for a short and a
// long run, and the CPU time between the two over the frames between them is the frame's cost
// without start-up (loading, the WebAssembly compile); both sides run as child processes, so they
// pay for the same things. Under Node that CPU also holds the engine compiling functions as they
// grow hot, which goes on for minutes of play (in a browser it runs beside the page, on other
// cores). The settled frame: the program times its frames after the first 20 s itself (the
// snapshot's frameTimes.settledMicrosecondsPerFrame), which is what the page's own thread spends.
// The WebAssembly goal compares the settled frame of a module that Node compiled in full with its
// optimising compiler before the program started, so no compiling falls inside the timed frames
// whatever the number of cores: the code a browser runs once the game is warm. The other two
// figures are printed beside it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio_report.h"

extern char** environ;

namespace {

constexpr int kShortSeconds = 20;
constexpr int kLongSeconds = 200;
constexpr double kFrames = (kLongSeconds - kShortSeconds) * 60.0;
// The native frame as this bench measures it without the transform and collider caches, with the
// same play scene (main at 1a332d2 with those two changes reverted), on the session machine (15
// cores). The goal is half of it. The play scene grows as the game does: measure it again with a
// scene that has changed much (it was 12.0 against 5.5 with the scene of 6d2416e).
constexpr double kBeforeUs = 10.2;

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
double gNative = 0, gWasm = 0, gNativeSettled = 0, gWasmSettled = 0, gWasmSettledOptimised = 0;

// CPU per frame for a program prefix (the binary, or node and the script), best of the iterations.
void framesOf(benchmark::State& state, const std::vector<std::string>& program, const std::string& dir,
              double& best) {
    for (auto _ : state) {
        std::vector<std::string> shortRun = program, longRun = program;
        for (const std::string& a : gameArgs(kShortSeconds))
            shortRun.push_back(a);
        for (const std::string& a : gameArgs(kLongSeconds))
            longRun.push_back(a);
        const double a = childCpu(shortRun, dir);
        const double b = childCpu(longRun, dir);
        if (a < 0 || b < 0) {
            state.SkipWithError(("cannot run " + program.back()).c_str());
            return;
        }
        const double perFrame = (b - a) / kFrames;
        state.SetIterationTime(perFrame);
        if (best == 0 || perFrame < best) best = perFrame;
    }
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

void nativeFrame(benchmark::State& state) {
    const std::string dir = binaryDir() + "/release";
    framesOf(state, {dir + "/saltwake"}, dir, gNative);
}

void wasmFrame(benchmark::State& state) {
    // The data package is found beside the script, relative to the working folder.
    const std::string dir = binaryDir() + "/web";
    if (!haveWebBuild(state)) return;
    std::vector<std::string> program = kNode;
    program.push_back(dir + "/saltwake.js");
    framesOf(state, program, dir, gWasm);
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

BENCHMARK(nativeFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(wasmFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(nativeSettledFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(wasmSettledFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(wasmSettledOptimisedFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return sw::bench::runWithRatios(argc, argv, [](const sw::bench::RatioReporter&) {
        const double native = gNative * 1e6, wasm = gWasm * 1e6;
        char label[160];
        std::snprintf(label, sizeof label, "native DayMode frame CPU: now / before the caches %.2f / %.2f us",
                      native, kBeforeUs);
        const bool nativeOk = native > 0 && sw::bench::goalLine(label, native / kBeforeUs, 0.5);
        const double nativeSettled = gNativeSettled * 1e6, wasmSettled = gWasmSettled * 1e6;
        const double wasmOptimised = gWasmSettledOptimised * 1e6;
        if (wasm <= 0 || wasmSettled <= 0 || wasmOptimised <= 0 || nativeSettled <= 0) {
            std::printf("%-58s missing (no web build?)\n", "DayMode settled frame: wasm (Node) / native");
            return nativeOk;
        }
        std::printf("DayMode process CPU, compiling included: wasm (Node) / native %.2f / %.2f us = %.3f\n",
                    wasm, native, wasm / native);
        std::printf(
            "DayMode settled frame, compiling as it warms: wasm (Node) / native %.2f / %.2f us = %.3f\n",
            wasmSettled, nativeSettled, wasmSettled / nativeSettled);
        std::snprintf(label, sizeof label, "DayMode settled frame: wasm (Node) / native %.2f / %.2f us",
                      wasmOptimised, nativeSettled);
        const bool wasmOk = sw::bench::goalLine(label, wasmOptimised / nativeSettled, 1.6);
        return nativeOk && wasmOk;
    });
}
