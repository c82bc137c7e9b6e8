// What the GL benchmarks share: a hidden window with its context and a GL backend on it, and the
// calling thread's CPU clock.
#pragma once

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/render_backend.h"
#include "platform/desktop/desktop.h"

namespace sw::bench {

struct GlBench {
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<RenderBackend> backend;
    int exitStatus = 0; // when there is no backend: 0 without a display (skipped), 1 when GL fails
};

// A hidden window (default size, no vsync) and a GL backend; on failure says why, after `name`.
inline GlBench openGlBench(const char* name) {
    WindowOptions options;
    options.visible = false;
    options.vsync = false;
    std::string error;
    GlBench bench;
    bench.window = DesktopWindow::open(options, &error);
    if (!bench.window) {
        std::printf("%s: skipped (%s)\n", name, error.c_str());
        return bench;
    }
    bench.backend = makeGlBackend(&error);
    if (!bench.backend) {
        std::printf("%s: no usable GL (%s)\n", name, error.c_str());
        bench.exitStatus = 1;
    }
    return bench;
}

inline double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// CPU microseconds per frame of the renderer's own frame and of a bare replay of its plan, the two
// loops interleaved over `frames` so both see the same machine state.
struct RendererAndBare {
    double rendererUs = 0;
    double bareUs = 0;
};

template <class Render>
RendererAndBare interleavedCpuPerFrame(RenderBackend& backend, int frames, Render&& render,
                                       const std::function<void()>& bare) {
    double rendererCpu = 0, bareCpu = 0;
    for (int i = 0; i < frames; ++i) {
        double t0 = threadCpuSeconds();
        render();
        rendererCpu += threadCpuSeconds() - t0;
        backend.finish();
        t0 = threadCpuSeconds();
        bare();
        bareCpu += threadCpuSeconds() - t0;
        backend.finish();
    }
    return {rendererCpu / frames * 1e6, bareCpu / frames * 1e6};
}

} // namespace sw::bench
