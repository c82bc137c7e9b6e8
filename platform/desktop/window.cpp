// The GLFW window and its GL context.
#include <GLFW/glfw3.h>

#include "platform/desktop/desktop.h"

namespace sw {

namespace {

// GLFW reports errors through one process-wide callback; the last message is kept for the caller.
thread_local std::string lastGlfwError;

// Copies the text, because GLFW's string need not last beyond the callback.
void onGlfwError(int, const char* description) {
    lastGlfwError = description ? description : "unknown error";
}

} // namespace

// Owns the window together with GLFW's initialised state. Terminating GLFW destroys every window
// it has, so two of these must not be alive at once.
struct DesktopWindow::Impl {
    GLFWwindow* window = nullptr;
    ~Impl() {
        if (window) glfwDestroyWindow(window);
        glfwTerminate();
    }
};

// GLFW takes a plain function, so the object is found through the window's user pointer. Steps are
// added up because one poll can deliver several: 1 and 1 give 2.
struct WindowCallbacks {
    static void scroll(GLFWwindow* w, double, double dy) {
        auto* self = static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
        if (self) self->wheel_ += float(dy);
    }
};

DesktopWindow::DesktopWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DesktopWindow::~DesktopWindow() = default;

// Returns null on failure, with the reason in error if the caller passed one. On success the new
// window's context is current on the calling thread.
std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowOptions& options, std::string* error) {
    glfwSetErrorCallback(onGlfwError);
    lastGlfwError.clear();
    if (!glfwInit()) {
        if (error) *error = "cannot open a window: no display (" + lastGlfwError + ")";
        return nullptr;
    }
    // Made only once glfwInit has succeeded; from here on, each early return also shuts GLFW down
    // through its destructor.
    auto impl = std::make_unique<Impl>();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    if (options.openGlEs) {
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    } else {
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        // macOS gives a core profile context only when forward compatibility is asked for.
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    }
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
    impl->window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!impl->window) {
        if (error)
            *error = std::string("cannot open a window with ") +
                     (options.openGlEs ? "OpenGL ES 3.0: " : "OpenGL 3.3: ") + lastGlfwError;
        return nullptr;
    }
    // The swap interval applies to the current context, so this has to come first.
    glfwMakeContextCurrent(impl->window);
    glfwSwapInterval(options.vsync ? 1 : 0);
    auto out = std::make_unique<DesktopWindow>(std::move(impl));
    // The pointer is to the heap object, so it stays valid when the unique_ptr moves to the
    // caller.
    glfwSetWindowUserPointer(out->impl_->window, out.get());
    glfwSetScrollCallback(out->impl_->window, &WindowCallbacks::scroll);
    return out;
}

bool DesktopWindow::shouldClose() const {
    return glfwWindowShouldClose(impl_->window) != 0;
}

void DesktopWindow::requestClose() {
    glfwSetWindowShouldClose(impl_->window, GLFW_TRUE);
}

void DesktopWindow::pollEvents() {
    // Cleared before polling because the scroll callback runs inside glfwPollEvents; the total
    // then covers this poll alone.
    wheel_ = 0;
    glfwPollEvents();
}

void DesktopWindow::waitEvents(double timeoutSeconds) {
    wheel_ = 0;
    glfwWaitEventsTimeout(timeoutSeconds);
}

void DesktopWindow::swapBuffers() {
    glfwSwapBuffers(impl_->window);
}

// Framebuffer pixels, which can outnumber the window's own units on a high-density display.
int DesktopWindow::pixelWidth() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(impl_->window, &w, &h);
    return w;
}

int DesktopWindow::pixelHeight() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(impl_->window, &w, &h);
    return h;
}

// A framebuffer with no width or height counts as minimised too, so the frame loop skips it.
bool DesktopWindow::minimised() const {
    return glfwGetWindowAttrib(impl_->window, GLFW_ICONIFIED) != 0 || pixelWidth() == 0 || pixelHeight() == 0;
}

bool DesktopWindow::focused() const {
    return glfwGetWindowAttrib(impl_->window, GLFW_FOCUSED) != 0;
}

double DesktopWindow::seconds() const {
    return glfwGetTime();
}

// With an 800 x 600 window on a 1600 x 1200 framebuffer, the cursor at (100, 50) becomes (200,
// 1100): both are doubled, then y is taken from 1200.
Vec2 DesktopWindow::cursorPixels() const {
    double x = 0, y = 0;
    glfwGetCursorPos(impl_->window, &x, &y);
    int ww = 1, wh = 1;
    glfwGetWindowSize(impl_->window, &ww, &wh);
    // A window of zero size falls back to a scale of 1 instead of dividing by zero.
    const float sx = ww > 0 ? float(pixelWidth()) / float(ww) : 1.0f;
    const float sy = wh > 0 ? float(pixelHeight()) / float(wh) : 1.0f;
    // GLFW counts from the top-left in window coordinates; the game uses pixels from the bottom-left.
    return {float(x) * sx, float(pixelHeight()) - float(y) * sy};
}

bool DesktopWindow::leftButtonDown() const {
    return glfwGetMouseButton(impl_->window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
}

namespace {
bool down(GLFWwindow* w, int key) {
    return glfwGetKey(w, key) == GLFW_PRESS;
}
} // namespace

// Gives -1, 0 or 1: opposite keys cancel out, and an arrow held with its letter still counts once.
float DesktopWindow::horizontalAxis() const {
    GLFWwindow* w = impl_->window;
    float v = 0;
    if (down(w, GLFW_KEY_RIGHT) || down(w, GLFW_KEY_D)) v += 1;
    if (down(w, GLFW_KEY_LEFT) || down(w, GLFW_KEY_A)) v -= 1;
    return v;
}

// Up is positive, matching the bottom-left origin of cursorPixels.
float DesktopWindow::verticalAxis() const {
    GLFWwindow* w = impl_->window;
    float v = 0;
    if (down(w, GLFW_KEY_UP) || down(w, GLFW_KEY_W)) v += 1;
    if (down(w, GLFW_KEY_DOWN) || down(w, GLFW_KEY_S)) v -= 1;
    return v;
}

bool DesktopWindow::escapePressed() const {
    return down(impl_->window, GLFW_KEY_ESCAPE);
}

} // namespace sw
