// The browser's frame loop: queued touches in, one engine frame (stepped and drawn).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/render/render.h"
#include "engine/render/render_scale.h"
#include "engine/runtime/runtime.h"
#include "platform/web/web.h"

namespace sw {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr float kExactFrame = 1.0f / 60.0f;
// A frame longer than this (a stall, a tab that was hidden) is cut before it reaches the World.
constexpr float kLongestFrame = 0.25f;
// Real time a frame may spend making new art: a scene's pictures and meshes appear over a few
// frames instead of freezing one (a slow phone makes a big background in a whole frame's time).
constexpr double kArtSecondsPerFrame = 0.008;

struct Loop {
    WebOptions options;
    Engine* engine = nullptr;
    WebHooks hooks;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<WorldRenderer> glue;
    WebInputQueue input;
    double lastMs = 0;
    bool hidden = false;
    int width = 0, height = 0;          // drawable pixels
    double cssWidth = 0, cssHeight = 0; // the canvas's CSS size, read once a frame by fitCanvas
    double pixelRatio = 1;
    bool screenKeptOn = false;
    SteadyClock clock;
    // The scene's sharpness, from the measured pace of the frames.
    std::optional<RenderScaleGovernor> sharpness;
    // Made in the first frame, not in main(): the start is split over browser tasks, so none of
    // them holds the page for long on a slow phone.
    std::unique_ptr<RenderBackend> backend;
    bool shown = false; // the first engine frame is drawn: the loading screen goes
};

// The renderer and its glue to the World, after the context (in a task of their own: the font
// atlas and the art library take a while).
void makeRenderer(Loop& loop) {
    World& world = loop.engine->world();
    loop.renderer =
        std::make_unique<Renderer>(std::move(loop.backend), loop.options.fontFolder, &world.log());
    if (!loop.renderer->fontError().empty()) world.log().warning(loop.renderer->fontError());
    loop.renderer->setArtBudget(kArtSecondsPerFrame, loop.clock);
    loop.glue = std::make_unique<WorldRenderer>(world, *loop.renderer);
    if (loop.hooks.started) loop.hooks.started(*loop.renderer, *loop.glue);
    loop.engine->attachRenderer(loop.glue.get());
}

// Drawable pixels from the bottom-left, from a point in CSS pixels from the canvas's top-left.
Vec2 toPixels(const Loop& loop, double cssX, double cssY) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    if (cssW <= 0 || cssH <= 0) return {};
    return {float(cssX * loop.width / cssW), float((cssH - cssY) * loop.height / cssH)};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& loop = *static_cast<Loop*>(data);
    TouchPhase phase = TouchPhase::Moved;
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        phase = TouchPhase::Began;
        break;
    case EMSCRIPTEN_EVENT_TOUCHEND:
        phase = TouchPhase::Ended;
        break;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL:
        phase = TouchPhase::Cancelled;
        break;
    default:
        break;
    }
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        loop.input.push({int(t.identifier), phase, toPixels(loop, t.targetX, t.targetY)});
    }
    if (phase == TouchPhase::Ended)
        EM_ASM({
            if (Module.saltwakeTouchEnded) Module.saltwakeTouchEnded();
        });
    return EM_TRUE; // no scrolling, zooming or emulated mouse events
}

// On a desktop browser the mouse is the first finger, as in the desktop build.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& loop = *static_cast<Loop*>(data);
    const bool down = (e->buttons & 1) != 0;
    const Vec2 at = toPixels(loop, e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0)
        loop.input.push({0, TouchPhase::Began, at});
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0)
        loop.input.push({0, TouchPhase::Ended, at});
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && down)
        loop.input.push({0, TouchPhase::Moved, at});
    if (type == EMSCRIPTEN_EVENT_MOUSEUP)
        EM_ASM({
            if (Module.saltwakeTouchEnded) Module.saltwakeTouchEnded();
        });
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    auto& loop = *static_cast<Loop*>(data);
    loop.hidden = e->hidden != 0;
    if (loop.hidden) syncWebFiles();
    if (loop.hooks.visibilityChanged) loop.hooks.visibilityChanged(!loop.hidden);
    return EM_FALSE;
}

// The canvas's backing store follows its CSS size times the device pixel ratio (times less when
// the device cannot fill that many pixels, see RenderScaleGovernor).
void fitCanvas(Loop& loop) {
    emscripten_get_element_css_size(kCanvas, &loop.cssWidth, &loop.cssHeight);
    const double device = emscripten_get_device_pixel_ratio();
    if (device != loop.pixelRatio) {
        loop.pixelRatio = device;
        if (loop.sharpness) loop.sharpness->setDevicePixelRatio(float(device));
    }
    const double ratio = loop.sharpness ? double(loop.sharpness->screenPixelRatio()) : device;
    const int w = std::max(1, int(std::lround(loop.cssWidth * ratio)));
    const int h = std::max(1, int(std::lround(loop.cssHeight * ratio)));
    if (w != loop.width || h != loop.height) {
        emscripten_set_canvas_element_size(kCanvas, w, h);
        loop.width = w;
        loop.height = h;
    }
}

// The page's measure of the safe area, in CSS pixels, into drawable pixels (after fitCanvas).
Screen::Insets safeInsets(const Loop& loop) {
    float css[4] = {};
    EM_ASM(
        {
            var v = Module.saltwakeInsets || [];
            for (var i = 0; i < 4; i++)
                HEAPF32[($0 >> 2) + i] = v[i] || 0;
        },
        css);
    const double cssW = loop.cssWidth, cssH = loop.cssHeight;
    const float sx = cssW > 0 ? float(loop.width / cssW) : 1, sy = cssH > 0 ? float(loop.height / cssH) : 1;
    return {css[0] * sx, css[1] * sx, css[2] * sy, css[3] * sy};
}

void frame(void* data) {
    auto& loop = *static_cast<Loop*>(data);
    if (!loop.renderer) {
        makeRenderer(loop);
        loop.lastMs = emscripten_get_now();
        return;
    }
    const double now = emscripten_get_now();
    // Hidden, or waiting behind the page's turn-your-phone prompt.
    const bool waiting = EM_ASM_INT({ return Module.saltwakePaused ? 1 : 0; }) != 0;
    if (loop.hidden || waiting) {
        loop.lastMs = now; // paused: the clock restarts on return
        return;
    }
    const float interval = float((now - loop.lastMs) / 1000.0);
    float dt = loop.options.exactFrames ? kExactFrame : interval;
    loop.lastMs = now;
    loop.sharpness->addFrame(interval);
    if (dt > kLongestFrame) dt = kLongestFrame;
    if (dt <= 0) dt = kExactFrame;

    fitCanvas(loop);
    World& world = loop.engine->world();
    world.screen().width = loop.width;
    world.screen().height = loop.height;
    world.screen().renderScale = loop.sharpness->renderScale();
    world.screen().safeInsets = safeInsets(loop);
    loop.engine->frame(dt, [&](Input& input) {
        if (loop.hooks.feedInput) loop.hooks.feedInput(input, loop.input, dt);
    });
    if (!loop.shown) {
        loop.shown = true;
        EM_ASM({
            if (Module.saltwakeStarted) Module.saltwakeStarted();
        });
    }
    const bool keepOn = loop.hooks.keepScreenOn && loop.hooks.keepScreenOn();
    if (keepOn != loop.screenKeptOn) {
        loop.screenKeptOn = keepOn;
        EM_ASM(
            {
                if (Module.saltwakeKeepAwake) Module.saltwakeKeepAwake($0);
            },
            keepOn);
    }
}

} // namespace

void WebInputQueue::feed(Input& input) {
    for (const Event& e : events_)
        input.feedTouch(e.finger, e.phase, e.position);
    events_.clear();
}

int runWeb(const WebOptions& options, Engine& engine, const WebHooks& hooks) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    // No multisampling: the scene is drawn into its own target (stretched to the screen), and the
    // UI's sprites and glyphs have smooth edges of their own; a multisampled screen would cost
    // every pixel of a phone's screen several times over.
    attributes.antialias = EM_FALSE;
    // The screen needs no depth or stencil of its own: the scene has its target, the UI and the
    // post pass draw flat.
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    // The renderer uses WebGL 2 alone; turning on every extension the browser offers costs a
    // tenth of a second at start on a slow phone.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        EM_ASM({
            if (Module.saltwakeNoWebGl) Module.saltwakeNoWebGl();
        });
        std::fprintf(stderr, "saltwake: this browser has no WebGL2\n");
        return 2;
    }
    emscripten_webgl_make_context_current(context);
    std::string error;
    std::unique_ptr<RenderBackend> backend = makeGlBackend(&error);
    if (!backend) {
        std::fprintf(stderr, "saltwake: cannot draw with this WebGL2 context: %s\n", error.c_str());
        EM_ASM({
            if (Module.saltwakeNoWebGl) Module.saltwakeNoWebGl();
        });
        return 2;
    }

    // Lives as long as the page: the browser calls back into it until the tab closes, and nothing
    // on the stack below main() is kept once the loop is handed over.
    static Loop loop;
    loop.options = options;
    loop.engine = &engine;
    loop.hooks = hooks;
    fitCanvas(loop);
    loop.sharpness.emplace(float(loop.pixelRatio));
    loop.backend = std::move(backend);

    emscripten_set_touchstart_callback(kCanvas, &loop, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, &loop, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, &loop, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, &loop, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, &loop, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, &loop, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, &loop, EM_TRUE, onMouse);
    emscripten_set_visibilitychange_callback(&loop, EM_TRUE, onVisibility);
    // The browser calls frame() before each repaint; this call does not return.
    emscripten_set_main_loop_arg(frame, &loop, 0, EM_TRUE);
    return 0;
}

} // namespace sw
