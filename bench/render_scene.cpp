// The renderer against a bare loop issuing the same GL draws: 300 objects of 20 kinds and 50 UI
// widgets. Prints the draw calls, both CPU times per frame (calling thread) and their ratio.
// Goals: at most 60 draw calls a frame; renderer CPU time at most 1.5 x the bare loop's.
#include <cstdio>
#include <ctime>

#include <benchmark/benchmark.h>

#include "engine/render/render.h"
#include "platform/desktop/desktop.h"

namespace {

using namespace sw;

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct BenchScene {
    SceneFrame frame;
    std::vector<MaterialProperties> blocks;
};

void build(Renderer& renderer, BenchScene& scene, Vec2 screen) {
    SceneFrame& f = scene.frame;
    f.screenSize = screen;
    f.time = 3.5f;
    CameraItem cam;
    cam.view.rotation = Quat::euler(40, 0, 0);
    cam.view.position = Vec3(-2, 0, 28) - cam.view.rotation * Vec3::forward() * 120;
    cam.view.screenSize = screen;
    f.cameras.push_back(cam);

    Material red = *renderer.findMaterial("Lit");
    red.name = "LitRed";
    red.color = Color(0.9f, 0.3f, 0.2f, 1);
    renderer.addMaterial(red);
    const char* meshes[] = {"Cube", "Sphere", "Quad", "Plane", "SeaTile"};
    const char* materials[] = {"Lit", "Unlit", "Fill", "LitRed"};
    scene.blocks.resize(300);
    for (int i = 0; i < 300; ++i) {
        const int kind = i % 20;
        MeshItem item;
        item.mesh = meshes[kind % 5];
        item.material = renderer.findMaterial(materials[kind / 5]);
        const float x = float(i % 20) * 4 - 40, z = float(i / 20) * 4;
        const float s =
            item.mesh == std::string("SeaTile") || item.mesh == std::string("Plane") ? 0.15f : 1.5f;
        item.model = Mat4::trs({x, 0.5f, z}, Quat::euler(0, float(i) * 7, 0), {s, s, s});
        item.tint = Color(0.5f + float(i % 5) * 0.1f, 0.8f, 0.9f, 1);
        scene.blocks[std::size_t(i)].setFloat("_Fill", float(i % 10) / 10);
        item.properties = &scene.blocks[std::size_t(i)];
        f.meshes.push_back(item);
    }
    for (int i = 0; i < 50; ++i) {
        const float x = 20 + float(i % 5) * 100, y = screen.y - 60 - float(i / 5) * 80;
        const std::array<Vec2, 4> corners{Vec2{x, y}, Vec2{x + 90, y}, Vec2{x + 90, y + 40}, Vec2{x, y + 40}};
        if (i % 2 == 0) {
            UiImageItem img;
            img.corners = corners;
            img.color = Color(0.2f, 0.6f, 0.9f, 0.8f);
            img.fill = i % 4 == 0 ? UiFillMode::Radial360 : UiFillMode::Horizontal;
            img.fillAmount = float(i % 7) / 7;
            f.ui.add(img);
        } else {
            UiTextItem text;
            text.corners = corners;
            text.text = "Coins " + std::to_string(i * 37);
            text.fontSize = 22;
            text.bold = i % 3 == 0;
            f.ui.add(text);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    WindowOptions options;
    options.visible = false;
    options.vsync = false;
    std::string error;
    auto window = DesktopWindow::open(options, &error);
    if (!window) {
        std::printf("render_scene: skipped (%s)\n", error.c_str());
        return 0;
    }
    auto backendOwned = makeGlBackend(&error);
    if (!backendOwned) {
        std::printf("render_scene: no usable GL (%s)\n", error.c_str());
        return 1;
    }
    Renderer renderer(std::move(backendOwned), "assets/fonts");
    if (!renderer.fontError().empty()) {
        // Run from the build folder, where the fonts are copied.
        std::printf("render_scene: %s (run from the build folder)\n", renderer.fontError().c_str());
    }
    BenchScene scene;
    build(renderer, scene, {float(window->pixelWidth()), float(window->pixelHeight())});
    RenderBackend& backend = renderer.backend();
    for (int i = 0; i < 5; ++i) {
        renderer.render(scene.frame);
        backend.finish();
    }
    const RenderStats stats = renderer.lastStats();
    const std::function<void()> bare = backend.bareReplay(renderer.lastPlan());

    benchmark::RegisterBenchmark("render_scene/renderer", [&](benchmark::State& state) {
        for (auto _ : state) {
            renderer.render(scene.frame);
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
    double rendererCpu = 0, bareCpu = 0;
    for (int i = 0; i < kFrames; ++i) {
        double t0 = threadCpuSeconds();
        renderer.render(scene.frame);
        rendererCpu += threadCpuSeconds() - t0;
        backend.finish();
        t0 = threadCpuSeconds();
        bare();
        bareCpu += threadCpuSeconds() - t0;
        backend.finish();
    }
    // The renderer's own work on its own: collecting, sorting, batching, text and UI geometry.
    FramePlan plan;
    const double p0 = threadCpuSeconds();
    for (int i = 0; i < kFrames; ++i)
        planFrame(scene.frame, renderer, plan);
    const double planning = (threadCpuSeconds() - p0) / kFrames * 1e6;
    const double r = rendererCpu / kFrames * 1e6, b = bareCpu / kFrames * 1e6;
    const double ratio = r / b;
    std::printf("render_scene: %zu draw calls (goal <= 60), %zu triangles per frame\n", stats.drawCalls,
                stats.triangles);
    std::printf("render_scene: renderer %.1f us, bare loop %.1f us CPU per frame, ratio %.2f (goal <= 1.5)\n",
                r, b, ratio);
    std::printf("render_scene: of which planning %.1f us\n", planning);
    return stats.drawCalls <= 60 && ratio <= 1.5 ? 0 : 1;
}
