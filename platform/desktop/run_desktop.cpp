// The desktop frame loop: devices in, one World step, one rendered frame out.
#include <cstdio>

#include "engine/render/renderer.h"
#include "engine/render/world_renderer.h"
#include "engine/runtime/runtime.h"
#include "platform/desktop/desktop.h"

namespace sw {

namespace {

// Game time of each frame when options.seconds is set: the pace of the machine then changes
// neither the steps nor their count.
constexpr float kScriptedFrame = 1.0f / 60.0f;
// A frame longer than this (a stall, a debugger stop) is cut before it reaches the World.
constexpr float kLongestFrame = 0.25f;

DeviceState readDevices(const DesktopWindow& window) {
    DeviceState d;
    d.cursor = window.cursorPixels();
    d.leftDown = window.leftButtonDown();
    d.wheel = window.wheelDelta();
    d.horizontal = window.horizontalAxis();
    d.vertical = window.verticalAxis();
    return d;
}

} // namespace

// Returns 0 after a normal end, 1 when the screenshot could not be written, and 2 when the window
// or the GL backend could not be made.
int runDesktop(const DesktopOptions& options, Engine& engine, const DesktopHooks& hooks) {
    World& world = engine.world();
    std::string error;
    std::unique_ptr<DesktopWindow> window = DesktopWindow::open(options.window, &error);
    if (!window) {
        std::fprintf(stderr, "saltwake: %s\n", error.c_str());
        return 2;
    }
    // Needs the GL context that DesktopWindow::open made current. The window is also declared
    // first, so it is destroyed last and the context outlives the renderer.
    std::unique_ptr<RenderBackend> backend = makeGlBackend(&error);
    if (!backend) {
        std::fprintf(stderr, "saltwake: cannot draw with this OpenGL context: %s\n", error.c_str());
        return 2;
    }
    Renderer renderer(std::move(backend), options.fontFolder, &world.log());
    if (!renderer.fontError().empty()) world.log().warning(renderer.fontError());
    WorldRenderer glue(world, renderer);
    if (hooks.started) hooks.started(renderer, glue);
    engine.attachRenderer(&glue);

    const bool scripted = options.seconds.has_value();
    if (!scripted && !options.screenshotPath.empty())
        world.log().warning("--screenshot needs --seconds; no screenshot will be written");
    double elapsed = 0;
    // Read after the setup above, so loading time does not count towards the first frame.
    double last = window->seconds();
    int status = 0;
    bool focused = true;
    while (!window->shouldClose()) {
        window->pollEvents();
        // Only a change is reported. The flag starts as true, so a window that opens without focus
        // is reported on the first pass. Scripted runs ignore focus.
        if (!scripted && hooks.focusChanged && window->focused() != focused) {
            focused = !focused;
            hooks.focusChanged(focused);
        }
        if (window->minimised()) {
            // Paused: nothing steps while the window is hidden; the clock restarts on return.
            window->waitEvents(0.1);
            // Without this the time spent minimised would arrive as one long frame.
            last = window->seconds();
            continue;
        }
        const double now = window->seconds();
        // A real gap of 3 s becomes 0.25 s of game time; the rest is dropped, not caught up later.
        float dt = scripted ? kScriptedFrame : float(now - last);
        last = now;
        if (dt > kLongestFrame) dt = kLongestFrame;

        world.screen().width = window->pixelWidth();
        world.screen().height = window->pixelHeight();
        const DeviceState devices = readDevices(*window);
        engine.frame(dt, [&](Input& input) {
            if (hooks.feedInput) hooks.feedInput(input, devices, dt);
        });
        elapsed += double(dt);

        // The small tolerance absorbs rounding in the sum: 1 second ends on frame 60. The test
        // follows the frame, so even 0 seconds draws one.
        const bool lastFrame = scripted && elapsed >= *options.seconds - 1e-9;
        // Read before swapBuffers, after which OpenGL leaves the back buffer's contents undefined.
        if (lastFrame && !options.screenshotPath.empty()) {
            if (!writePng(options.screenshotPath, renderer.readScreen(), &error)) {
                std::fprintf(stderr, "saltwake: %s\n", error.c_str());
                status = 1;
            }
        }
        window->swapBuffers();
        if (lastFrame) break;
    }
    // The engine outlives this call but glue does not, so the pointer must be cleared before
    // returning.
    engine.attachRenderer(nullptr);
    return status;
}

} // namespace sw
