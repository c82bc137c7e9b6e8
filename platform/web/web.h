// The web platform: the page's canvas with a WebGL2 context, its touch events, the frame driven by
// the browser, a persisted browser file store for saves, vibration and window.open.
//
// The page (platform/web/page/) mounts the file store at the data folder before the program
// starts, turns query-string words into program arguments and shows the loading bar.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/services/save_file_system.h"
#include "engine/services/services.h"

namespace sw {

class Engine;
class Renderer;
class WorldRenderer;
struct RenderStats;

// Touches and the mouse as the browser reported them since the last frame, in order. Events
// arrive between frames; they wait here until the frame feeds them, so a tap that begins and ends
// between two frames still reaches the game (the Input holds the hidden phase over a frame).
class WebInputQueue {
public:
    struct Event {
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position; // drawable pixels from the bottom-left
    };
    void push(const Event& e) { events_.push_back(e); }
    // Feeds every queued event into the frame's input (between beginFrame and endFeeding).
    void feed(Input& input);
    bool empty() const { return events_.empty(); }

private:
    std::vector<Event> events_;
};

struct WebOptions {
    // Holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    std::string fontFolder = "/assets/fonts";
    // Frames take exactly 1/60 s of game time whatever the browser's pace (browser tests).
    bool exactFrames = false;
};

// The app's part of each frame. Every hook is optional.
struct WebHooks {
    // Once, after the renderer exists.
    std::function<void(Renderer&, WorldRenderer&)> started;
    // Every frame, while the engine's input is fed: hand it `devices` (or a script, a bot).
    std::function<void(Input& input, WebInputQueue& devices, float frameSeconds)> feedInput;
    // After every frame: whether the screen should stay on (a run is playing, not paused).
    std::function<bool()> keepScreenOn;
    // When the page is shown again (true) or hidden (false).
    std::function<void(bool visible)> visibilityChanged;
};

// Creates the WebGL2 context on the page's canvas and hands the frame loop to the browser. Does
// not return while the page lives. The options and hooks are copied; whatever the hooks reach must
// outlive the call's stack frame (keep it on the heap or in main()). Returns 2 (after telling the page) when
// WebGL2 is missing. The engine runs its frames (each drawn into the canvas; what was drawn last stays in
// engine.lastRender()); nothing steps while the page is hidden; the canvas follows its CSS size times
// the device pixel ratio, so phones get a sharp picture.
int runWeb(const WebOptions& options, Engine& engine, const WebHooks& hooks = {});

// Writes the in-memory copy of the data folder back to the browser's persisted store (coalesced:
// a write during a write is done once the first is finished). Does nothing outside a browser.
void syncWebFiles();

// The save store's files: the in-memory copy of the browser's store, written back to it once each
// save is complete (its folder synced after the rename).
class WebSaveFileSystem final : public SaveFileSystem {
public:
    bool exists(const std::string& path) override { return files_.exists(path); }
    std::error_code readAll(const std::string& path, std::size_t maxBytes, std::string& out) override {
        return files_.readAll(path, maxBytes, out);
    }
    std::error_code openForWrite(const std::string& path, int& handle) override {
        return files_.openForWrite(path, handle);
    }
    std::error_code write(int handle, std::string_view bytes, std::size_t& written) override {
        return files_.write(handle, bytes, written);
    }
    std::error_code sync(int handle) override { return files_.sync(handle); }
    std::error_code close(int handle) override { return files_.close(handle); }
    std::error_code rename(const std::string& from, const std::string& to) override {
        return files_.rename(from, to);
    }
    std::error_code remove(const std::string& path) override { return files_.remove(path); }
    std::error_code syncFolder(const std::string& folder) override;

private:
    PosixSaveFileSystem files_;
};

// navigator.vibrate: 15 ms for a light pulse, 40 ms for a heavy one.
class WebHaptics final : public Haptics {
public:
    void pulse(HapticPulse pulse) override;
};

// window.open for http and https addresses. Browsers accept a new window only within a moment of
// a user gesture; an address asked for outside one waits for the next touch end, whose handler
// opens it.
class WebBrowserOpener final : public BrowserOpener {
public:
    explicit WebBrowserOpener(Log& log) : log_(log) {}
    bool open(std::string_view address) override;

private:
    Log& log_;
};

} // namespace sw
