// A play frame with 10 SetInt calls against the same play frame with none, side by side in one
// process.
//
// Two DayMode runs play in lock-step, alternating frame by frame so the machine's other work falls
// on both alike. Each is steered by the touch bot of --autopilot (seed 7) and kept alive by
// healing the player to full whenever a frame ends below it, so every timed frame is a frame of
// play (the sea, the boats, physics, pickups, the UI), never a paused game-over screen. The quiet
// run saves only what the game itself saves; the writing run also sets ten integers of its own
// every frame, under keys the game never reads, so both play exactly the same frames: the bench
// checks that their snapshots end alike. Both save stores hold a player's full save (60 entries,
// as in bench_save_store) before the first frame.
//
// What is timed is the main thread's CPU of the ten SetInt calls and the engine's frame
// (CLOCK_THREAD_CPUTIME_ID read before and after, less the cost of an empty reading measured at
// start): whatever core the save writer's thread runs on, its work is not the game frame's. After
// each pair of frames, untimed, the bench lets both writers finish, as they do between two frames
// at 60 frames a second, so every handoff meets an idle writer.
// The save folder is on a real disk: SALTWAKE_BENCH_DIR, else /var/tmp (never /dev/shm, where a
// flush costs nothing). The first 20 s are not timed; then 60 s are. Repetitions are compared by
// the fastest of each side.
// Goal: frame with 10 SetInt / frame with none <= 1.1.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/autopilot.h"
#include "app/game_app.h"
#include "bench/keep_alive.h"
#include "bench/ratio_report.h"
#include "engine/runtime/runtime.h"
#include "game/combat/health_so.h"
#include "game/save/save_data.h"
#include "game/save/save_data_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 20 * 60;
constexpr int kTimedFrames = 60 * 60;
constexpr int kSets = 10;
constexpr std::uint64_t kSeed = 7;
constexpr double kGoal = 1.1;

std::string gAssets;      // found from the bench's own path
double gEmptyReading = 0; // seconds between two back-to-back readings of the thread's clock

std::filesystem::path saveFolder(const std::string& run) {
    const char* chosen = std::getenv("SALTWAKE_BENCH_DIR");
    const std::filesystem::path base = chosen ? chosen : "/var/tmp";
    return base / ("saltwake-bench-save-frame-" + std::to_string(::getpid()) + "-" + run);
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The median of many empty readings: what each timed frame's two readings add to it.
double emptyReading() {
    std::vector<double> gaps(20001);
    for (double& gap : gaps) {
        const double started = threadCpuSeconds();
        gap = threadCpuSeconds() - started;
    }
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    return gaps[gaps.size() / 2];
}

const std::string& counterKey(int i) {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int n = 1; n <= 15; ++n)
            k.push_back("Counter" + std::to_string(n));
        return k;
    }();
    return keys[std::size_t(i)];
}

// A player's save: 60 entries, 15 of each kind, with keys and values like the game's own.
void fillSave(const sw::World& world) {
    const sw::SaveBatch batch = sw::SaveData::batch(world);
    for (int i = 1; i <= 15; ++i) {
        const std::string n = std::to_string(i);
        sw::SaveData::setBool(world, "Boat_" + n + "BoatBought", i % 2 == 0);
        sw::SaveData::setFloat(world, "Setting" + n, 0.1f * float(i));
        sw::SaveData::setInt(world, counterKey(i - 1), i * 1375);
        sw::SaveData::setString(world, "Selected" + n, "Steering_" + n);
    }
}

struct Run {
    std::string name;
    std::unique_ptr<sw::GameApp> app;
    std::unique_ptr<sw::Autopilot> bot;
    sw::HealthSo* health = nullptr;
    double seconds = 0; // main-thread CPU of the timed frames
};

bool startRun(Run& run, std::string& error) {
    std::filesystem::remove_all(saveFolder(run.name));
    std::filesystem::create_directories(saveFolder(run.name));
    sw::AppOptions options;
    options.headless = true;
    options.seed = kSeed;
    options.seedGiven = true;
    options.scene = "DayMode";
    options.dataDir = saveFolder(run.name).string();
    run.app = std::make_unique<sw::GameApp>(options, gAssets);
    if (!run.app->start(error)) return false;
    const sw::Screen& screen = run.app->world().screen();
    run.bot = std::make_unique<sw::Autopilot>(kSeed, sw::Vec2{float(screen.width), float(screen.height)});
    run.health = sw::bench::playerHealth(run.app->world());
    if (!run.health) {
        error = "no HealthSo to keep the run alive with";
        return false;
    }
    if (!sw::SaveDataManager::instance(run.app->world())) {
        error = "no live save store";
        return false;
    }
    fillSave(run.app->world());
    return true;
}

// One frame of play, timed on this thread's CPU clock, then (untimed) the player healed.
void frame(Run& run, int sets, std::int32_t value, bool timed) {
    sw::World& world = run.app->world();
    sw::Autopilot& bot = *run.bot;
    const double started = timed ? threadCpuSeconds() : 0;
    for (int i = 0; i < sets; ++i)
        sw::SaveData::setInt(world, counterKey(i), value);
    run.app->engine().frame(kFrame, [&bot](sw::Input& input) { bot.feed(input, kFrame); });
    if (timed) run.seconds += threadCpuSeconds() - started - gEmptyReading;
    sw::bench::keepAlive(run.health);
}

// The snapshot of a run, less what may differ between the two: the frame times, the save folder
// (and the glyphs drawn of its name in a notice).
std::string played(Run& run) {
    sw::DataValue snap = run.app->snapshot();
    snap.set("frameTimes", sw::DataValue());
    snap.set("render", sw::DataValue());
    std::string text = snap.write(2);
    const std::string folder = saveFolder(run.name).string();
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;)
        text.replace(at, folder.size(), "FOLDER");
    return text;
}

double gQuiet = 0, gWriting = 0;
bool gSamePlay = true, gAlive = true;

void sideBySide(benchmark::State& state) {
    for (auto _ : state) {
        Run quiet{.name = "quiet"}, writing{.name = "writing"};
        std::string error;
        if (!startRun(quiet, error) || !startRun(writing, error)) {
            state.SkipWithError(error.c_str());
            for (Run* run : {&quiet, &writing}) {
                run->app.reset();
                std::filesystem::remove_all(saveFolder(run->name));
            }
            return;
        }
        for (int f = 0; f < kSettleFrames + kTimedFrames; ++f) {
            const bool timed = f >= kSettleFrames;
            // Each run goes first every other frame: the first frame after a wait finds colder
            // caches than the second.
            if (f % 2 == 0) frame(quiet, 0, f, timed);
            frame(writing, kSets, f, timed);
            if (f % 2 == 1) frame(quiet, 0, f, timed);
            for (Run* run : {&quiet, &writing})
                sw::SaveDataManager::instance(run->app->world())->waitForWriter();
        }
        for (Run* run : {&quiet, &writing})
            if (run->app->world().time().timeScale() != 1) gAlive = false;
        if (played(quiet) != played(writing)) gSamePlay = false;
        const double q = quiet.seconds / kTimedFrames, w = writing.seconds / kTimedFrames;
        state.SetIterationTime(w);
        state.counters["none_us"] = q * 1e6;
        state.counters["sets_us"] = w * 1e6;
        if (gQuiet == 0 || q < gQuiet) gQuiet = q;
        if (gWriting == 0 || w < gWriting) gWriting = w;
        quiet.app.reset();
        writing.app.reset();
        std::filesystem::remove_all(saveFolder(quiet.name));
        std::filesystem::remove_all(saveFolder(writing.name));
    }
}

BENCHMARK(sideBySide)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const auto built = std::filesystem::absolute(argv[0]).parent_path().parent_path() / "assets";
    gAssets = std::filesystem::is_directory(built) ? built.string() : sw::findAssetsRoot(nullptr);
    gEmptyReading = emptyReading();
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (gQuiet <= 0 || gWriting <= 0) return 0; // filtered
    std::printf("folder: %s; an empty reading of the thread's clock, taken off each frame: %.0f ns\n",
                saveFolder("").parent_path().c_str(), gEmptyReading * 1e9);
    if (!gAlive) std::printf("a run was paused at its end: not every frame was play\n");
    if (!gSamePlay) std::printf("the two runs did not play the same frames: the comparison is void\n");
    char label[160];
    std::snprintf(label, sizeof label, "play frame with 10 SetInt / with none %.2f / %.2f us", gWriting * 1e6,
                  gQuiet * 1e6);
    const bool ok = sw::bench::goalLine(label, gWriting / gQuiet, kGoal) && gSamePlay && gAlive;
    std::fflush(stdout);
    return ok ? 0 : 1;
}
