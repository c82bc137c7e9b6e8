// The play scene as the GPU draws it: a seeded run of the sea (the player's boat sailing, the
// spawners putting out enemies, islands and pickups, rams and explosions), drawn every frame in a
// 540 x 960 window. Prints goal lines for:
//   - draw calls at the busiest frame of the run (wakes, rings and shores merged), goal <= 40;
//   - renderer CPU per frame (collecting, planning, issuing) / a bare replay of the same draws, on
//     the busiest frame, goal <= 1.5;
//   - GPU time per frame with the water's full look / with its plain look, both measured in this
//     run on the busiest frame by switching the look off ("_WaterLook" 0), goal <= 1.3.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/game_app.h"
#include "bench/gl_bench.h"
#include "bench/ratio_report.h"
#include "engine/core/time.h"
#include "engine/data/content_files.h"
#include "engine/render/render.h"
#include "game/art/game_art.h"
#include "platform/desktop/desktop.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRunFrames = 45 * 60;
constexpr int kTimedFrames = 60;

// Wall time per frame of `draw` followed by a wait for the GPU (on software GL, its work).
template <class Draw>
double gpuSecondsPerFrame(RenderBackend& backend, Draw&& draw) {
    draw();
    backend.finish();
    const double start = steadySeconds();
    for (int i = 0; i < kTimedFrames; ++i) {
        draw();
        backend.finish();
    }
    return (steadySeconds() - start) / kTimedFrames;
}

// A seeded run of the play scene, headless, in a world the size of the window.
struct SeaRun {
    SeaRun(const std::string& assets, int width, int height) : app(optionsFor(), assets) {
        std::string error;
        started = app.start(error);
        if (!started) std::printf("render_sea: %s\n", error.c_str());
        app.world().screen().width = width;
        app.world().screen().height = height;
    }
    static AppOptions optionsFor() {
        AppOptions o;
        o.headless = true;
        o.scene = "DayMode";
        o.seed = 7;
        o.seedGiven = true;
        o.dataDir = (std::filesystem::temp_directory_path() / "saltwake-render-sea-data").string();
        std::filesystem::remove_all(o.dataDir);
        return o;
    }
    GameApp app;
    bool started = false;
};

} // namespace

int main(int, char** argv) {
    bench::GlBench gl = bench::openGlBench("render_sea");
    if (!gl.backend) return gl.exitStatus;
    auto& window = gl.window;
    auto backendOwned = std::move(gl.backend);
    const auto built = std::filesystem::absolute(argv[0]).parent_path().parent_path() / "assets";
    const std::string assets =
        std::filesystem::is_directory(built) ? built.string() : findAssetsRoot(nullptr);
    Renderer renderer(std::move(backendOwned), assets + "/fonts");
    renderer.art().add(gameArt());
    RenderBackend& backend = renderer.backend();
    const int width = window->pixelWidth(), height = window->pixelHeight();
    std::printf("render_sea: %s, %d x %d\n", backend.description().c_str(), width, height);

    // First pass: find the busiest frame of the run by planning every frame (no drawing).
    int busiestFrame = 0;
    std::size_t busiest = 0;
    {
        SeaRun run(assets, width, height);
        if (!run.started) return 1;
        SceneFrame frame;
        FramePlan plan;
        for (int i = 0; i < kRunFrames; ++i) {
            run.app.world().step(kFrame);
            collectScene(run.app.world(), &renderer, frame);
            planFrame(frame, renderer, plan);
            if (plan.drawCalls > busiest) {
                busiest = plan.drawCalls;
                busiestFrame = i;
            }
        }
    }
    // Second pass: the same run (it is seeded) stopped at that frame, then drawn again and again.
    SeaRun run(assets, width, height);
    if (!run.started) return 1;
    World& world = run.app.world();
    for (int i = 0; i <= busiestFrame; ++i)
        world.step(kFrame);
    WorldRenderer glue(world, renderer);
    glue.render();
    backend.finish();
    const RenderStats stats = renderer.lastStats();
    std::printf("render_sea: busiest frame at %.2f s of the run, %zu triangles\n",
                double(busiestFrame + 1) * kFrame, stats.triangles);

    const std::function<void()> bare = backend.bareReplay(renderer.lastPlan());
    const bench::RendererAndBare cpu = bench::interleavedCpuPerFrame(
        backend, kTimedFrames, [&] { glue.render(); }, bare);
    Material& sea = renderer.material("Sea");
    const double full = gpuSecondsPerFrame(backend, bare);
    sea.setFloat("_WaterLook", 0);
    glue.render(); // a bare replay keeps the programs' uniforms as the last frame left them
    backend.finish();
    const std::function<void()> barePlain = backend.bareReplay(renderer.lastPlan());
    const double plain = gpuSecondsPerFrame(backend, barePlain);
    sea.setFloat("_WaterLook", 1);

    const bool few =
        bench::goalLine("render_sea: draw calls at the busiest frame", double(stats.drawCalls), 40, 0);
    char label[160];
    const double r = cpu.rendererUs, b = cpu.bareUs;
    std::snprintf(label, sizeof label, "render_sea: CPU per frame, renderer / bare replay %.1f / %.1f us", r,
                  b);
    const bool fast = bench::goalLine(label, r / b, 1.5);
    std::snprintf(label, sizeof label, "render_sea: GPU per frame, full / plain water %.2f / %.2f ms",
                  full * 1e3, plain * 1e3);
    const bool cheap = bench::goalLine(label, full / plain, 1.3);
    return few && fast && cheap ? 0 : 1;
}
