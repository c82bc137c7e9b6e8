// The play scene's frame: a seeded DayMode autopilot run, native and as WebAssembly under Node.
//
// Each side runs the same command line twice, for a short and a long run; the CPU time between
// the two, over the frames between them, is the frame's cost without start-up (loading, the
// WebAssembly compile). Both sides run as child processes, so they pay for the same things.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

std::vector<std::string> gameArgs(int seconds) {
    return {"--headless", "--autopilot",
            "--seed",     "7",
            "--scene",    "DayMode",
            "--seconds",  std::to_string(seconds),
            "--data-dir", "/tmp/saltwake-bench-" + std::to_string(getpid())};
}

// The frame's CPU seconds of each side, as last measured (the goal lines read them).
double gNative = 0, gWasm = 0;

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

void nativeFrame(benchmark::State& state) {
    const std::string dir = binaryDir() + "/release";
    framesOf(state, {dir + "/saltwake"}, dir, gNative);
}

void wasmFrame(benchmark::State& state) {
    // The data package is found beside the script, relative to the working folder.
    const std::string dir = binaryDir() + "/web";
    if (!std::filesystem::exists(dir + "/saltwake.js")) {
        state.SkipWithError("no build/web/saltwake.js (make web)");
        return;
    }
    framesOf(state, {"node", "--no-experimental-fetch", dir + "/saltwake.js"}, dir, gWasm);
}

} // namespace

BENCHMARK(nativeFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(wasmFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return sw::bench::runWithRatios(argc, argv, [](const sw::bench::RatioReporter&) {
        const double native = gNative * 1e6, wasm = gWasm * 1e6;
        char label[160];
        std::snprintf(label, sizeof label, "native DayMode frame CPU: now / before the caches %.2f / %.2f us",
                      native, kBeforeUs);
        const bool nativeOk = native > 0 && sw::bench::goalLine(label, native / kBeforeUs, 0.5);
        if (wasm <= 0) {
            std::printf("%-58s missing (no web build?)\n", "DayMode frame CPU: wasm (Node) / native");
            return nativeOk;
        }
        std::snprintf(label, sizeof label, "DayMode frame CPU: wasm (Node) / native %.2f / %.2f", wasm,
                      native);
        const bool wasmOk = sw::bench::goalLine(label, wasm / native, 1.6);
        return nativeOk && wasmOk;
    });
}
