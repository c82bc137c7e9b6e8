// The desktop platform: a GLFW window with an OpenGL 3.3 core context, the frame loop that drives a
// World and renders it, the mouse as the first finger and the keyboard axes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace sw {

class Engine;
class Input;
class Renderer;
class WorldRenderer;
struct RenderStats;

struct WindowOptions {
    int width = 540; // window size in screen coordinates (portrait, like a phone)
    int height = 960;
    std::string title = "Saltwake";
    bool visible = true;
    bool vsync = true;
    bool resizable = true;
    // An OpenGL ES 3.0 context instead of desktop GL 3.3 core (checks the web build's subset).
    bool openGlEs = false;
};

// A window and its GL context, current on the calling thread while it lives.
class DesktopWindow {
public:
    // nullptr and a one-line reason when no display or no GL 3.3 context is available.
    static std::unique_ptr<DesktopWindow> open(const WindowOptions& options, std::string* error = nullptr);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool shouldClose() const;
    void requestClose();
    void pollEvents();
    // Sleeps until an event arrives or the timeout passes (a minimised window).
    void waitEvents(double timeoutSeconds);
    void swapBuffers();
    // Drawable size in pixels (can differ from the window size on high-density screens).
    int pixelWidth() const;
    int pixelHeight() const;
    bool minimised() const;
    bool focused() const;
    // Seconds since the window opened.
    double seconds() const;
    // The cursor in drawable pixels from the bottom-left, and the left button.
    Vec2 cursorPixels() const;
    bool leftButtonDown() const;
    // Mouse wheel movement since the last pollEvents (positive away from the user).
    float wheelDelta() const { return wheel_; }
    // -1..1 from the arrow keys and WASD.
    float horizontalAxis() const;
    float verticalAxis() const;
    bool escapePressed() const;

    struct Impl; // the GLFW handles; only open() can make one
    explicit DesktopWindow(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
    float wheel_ = 0;
    friend struct WindowCallbacks;
};

// What the devices report in one frame, for feeding the game's input.
struct DeviceState {
    Vec2 cursor;           // drawable pixels from the bottom-left
    bool leftDown = false; // the left button: the first finger
    float wheel = 0;       // notches since the last frame
    float horizontal = 0;  // arrows / A-D
    float vertical = 0;    // arrows / W-S
};

// Turns the device state of each frame into the game's input: the left button is the first finger
// (Began, Moved or Stationary, Ended), which on a touch-enabled Input also drives mouse button 0 and
// the mouse position; the wheel and the keys feed their axes. Call between
// Input::beginFrame and Input::endFeeding.
class DesktopInputFeeder {
public:
    void feed(Input& input, const DeviceState& device);

private:
    bool down_ = false;
    Vec2 last_;
};

struct DesktopOptions {
    WindowOptions window;
    // Run this many seconds of frames and exit. Frames then take exactly 1/60 s each, so a run is
    // the same every time; without it frames follow the real clock.
    std::optional<double> seconds;
    // Written as PNG after the last frame of `seconds` (ignored, with a warning, without it).
    std::string screenshotPath;
    // Holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    std::string fontFolder = "assets/fonts";
};

// The app's part of each frame. Every hook is optional.
struct DesktopHooks {
    // Once, after the renderer exists (add UI sources, materials...).
    std::function<void(Renderer&, WorldRenderer&)> started;
    // Every frame, while the engine's input is fed: hand it the device state (or a script, a bot).
    std::function<void(Input&, const DeviceState&, float frameSeconds)> feedInput;
    // When the window gains (true) or loses (false) the keyboard focus; timed (scripted) runs
    // report nothing, so a window behind others plays its script as it would in front.
    std::function<void(bool focused)> focusChanged;
};

// Opens the window and runs the engine's frames (each drawn into the window) until the window
// closes (or `seconds` have run). Returns 0, 1 when the screenshot cannot be written, or 2 (after
// printing one line to stderr) when no display or no OpenGL 3.3 context is available. Nothing
// steps while the window is minimised; frames longer than the World's maximum frame time are cut
// by the World. What was drawn last stays in engine.lastRender().
int runDesktop(const DesktopOptions& options, Engine& engine, const DesktopHooks& hooks = {});

// Writes an image (rows from the top) as a PNG file. False with a reason on failure.
bool writePng(const std::string& path, const ImageData& image, std::string* error = nullptr);

} // namespace sw
