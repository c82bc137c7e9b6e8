// The renderer against a bare loop issuing the same GL draws: a World of 300 objects of 20 kinds and
// 50 UI widgets. The renderer's time covers collecting the World, planning and issuing the frame.
// Prints the draw calls, both CPU times per frame (calling thread) and their ratio.
// Goals: at most 60 draw calls a frame; renderer CPU time at most 1.5 x the bare loop's.
#include <cstdio>
#include <ctime>

#include <benchmark/benchmark.h>

#include "bench/gl_bench.h"
#include "bench/ratio_report.h"
#include "engine/render/render.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"
#include "game/art/game_art.h"
#include "platform/desktop/desktop.h"

namespace {

using namespace sw;

// The World of the benchmark: a camera, a sun, 300 mesh renderers of 20 kinds (art meshes, two
// materials) and a canvas of 50 widgets (filled images and text labels).
struct BenchWorld {
    Engine engine;
    World& world = engine.world();

    BenchWorld(int width, int height) : engine(EngineConfig{.screenWidth = width, .screenHeight = height}) {}

    void build() {
        GameObject& cam = world.createObject("MainCamera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        cam.transform().setRotation(Quat::euler(40, 0, 0));
        cam.transform().setPosition(Vec3(-2, 0, 28) - cam.transform().forward() * 120);
        GameObject& sun = world.createObject("Sun");
        sun.transform().setRotation(Quat::euler(50, -30, 0));
        sun.addComponent<Light>();

        const char* meshes[] = {"boat/Boat_1",    "boat/Boat_2",     "boat/Boat_3", "enemy/small_boat",
                                "enemy/big_boat", "enemy/submarine", "tower/body",  "pickup/coin",
                                "pickup/shield",  "island/plain"};
        for (int i = 0; i < 300; ++i) {
            const int kind = i % 20;
            GameObject& o = world.createObject("Thing");
            o.transform().setPosition({float(i % 20) * 4 - 40, 0.5f, float(i / 20) * 4});
            o.transform().setRotation(Quat::euler(0, float(i) * 7, 0));
            const bool island = kind % 10 == 9;
            const float scale = island ? 0.35f : 0.8f;
            o.transform().setLocalScale({scale, scale, scale});
            MeshRenderer& r = o.addComponent<MeshRenderer>();
            r.mesh = meshes[kind % 10];
            r.material = kind < 10 ? "Lit" : "Unlit";
            r.color = Color(0.6f + float(i % 4) * 0.1f, 0.9f, 1, 1);
        }

        GameObject& canvas = world.createObject("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        for (int i = 0; i < 50; ++i) {
            GameObject& w = world.createObject("Widget", &canvas.transform());
            RectTransform& rect = w.addComponent<RectTransform>();
            rect.setAnchors({0, 1}, {0, 1});
            rect.setPivot({0, 1});
            rect.setSizeDelta({190, 80});
            rect.setAnchoredPosition({20 + float(i % 5) * 210, -40 - float(i / 5) * 120});
            if (i % 2 == 0) {
                Image& img = w.addComponent<Image>();
                img.sprite = i % 4 == 0 ? "heart/full" : "bar/fill";
                img.type = ImageType::Filled;
                img.fillMethod = i % 4 == 0 ? FillMethod::Radial360 : FillMethod::Horizontal;
                img.fillAmount = float(i % 7) / 7;
            } else {
                Text& text = w.addComponent<Text>();
                text.text = "Coins " + std::to_string(i * 37);
                text.fontSize = 40;
                text.bold = i % 3 == 0;
            }
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    bench::GlBench gl = bench::openGlBench("render_scene");
    if (!gl.backend) return gl.exitStatus;
    auto& window = gl.window;
    auto backendOwned = std::move(gl.backend);
    Renderer renderer(std::move(backendOwned), "assets/fonts");
    renderer.art().add(gameArt());
    if (!renderer.fontError().empty()) {
        // Run from the build folder, where the fonts are copied.
        std::printf("render_scene: %s (run from the build folder)\n", renderer.fontError().c_str());
    }
    BenchWorld bench(window->pixelWidth(), window->pixelHeight());
    bench.build();
    WorldRenderer glue(bench.world, renderer);
    RenderBackend& backend = renderer.backend();
    for (int i = 0; i < 5; ++i) {
        glue.render();
        backend.finish();
    }
    const RenderStats stats = renderer.lastStats();
    const std::function<void()> bare = backend.bareReplay(renderer.lastPlan());

    benchmark::RegisterBenchmark("render_scene/renderer", [&](benchmark::State& state) {
        for (auto _ : state) {
            glue.render();
            backend.finish();
        }
        state.counters["drawCalls"] = double(renderer.lastStats().drawCalls);
    });
    benchmark::RegisterBenchmark("render_scene/bare_loop", [&](benchmark::State& state) {
        for (auto _ : state) {
            bare();
            backend.finish();
        }
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The comparison, measured here in one run with the two loops interleaved.
    constexpr int kFrames = 200;
    const bench::RendererAndBare cpu = bench::interleavedCpuPerFrame(
        backend, kFrames, [&] { glue.render(); }, bare);
    // The renderer's own work on its own: collecting, sorting, batching, text and UI geometry.
    FramePlan plan;
    SceneFrame frame;
    const double p0 = bench::threadCpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
        collectScene(bench.world, &renderer, frame);
        planFrame(frame, renderer, plan);
    }
    const double planning = (bench::threadCpuSeconds() - p0) / kFrames * 1e6;
    const double r = cpu.rendererUs, b = cpu.bareUs;
    const double ratio = r / b;
    std::printf("render_scene: %zu triangles per frame; collecting and planning %.1f us of the renderer's\n",
                stats.triangles, planning);
    const bool few = bench::goalLine("render_scene: draw calls per frame", double(stats.drawCalls), 60, 0);
    char label[160];
    std::snprintf(label, sizeof label, "render_scene: CPU per frame, renderer / bare loop %.1f / %.1f us", r,
                  b);
    const bool fast = bench::goalLine(label, ratio, 1.5);
    return few && fast ? 0 : 1;
}
