// The desktop platform: a GLFW window with an OpenGL 3.3 core context, the frame loop that drives a
// World and renders it, the mouse as the first finger and the keyboard axes.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace sw {

class World;

struct WindowOptions {
    int width = 540; // window size in screen coordinates (portrait, like a phone)
    int height = 960;
    std::string title = "Saltwake";
    bool visible = true;
    bool vsync = true;
    bool resizable = true;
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
    void swapBuffers();
    // Drawable size in pixels (can differ from the window size on high-density screens).
    int pixelWidth() const;
    int pixelHeight() const;
    bool minimised() const;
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

// Writes an image (rows from the top) as a PNG file. False with a reason on failure.
bool writePng(const std::string& path, const ImageData& image, std::string* error = nullptr);

} // namespace sw
