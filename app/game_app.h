// The running game: the engine (the World and its systems) with the registry, the content and the
// services, started at a scene and run headless or in a window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/options.h"
#include "engine/data/data.h"
#include "engine/runtime/runtime.h"
#include "platform/headless/script.h"

namespace sw {

struct Pcm;

inline constexpr const char* kStartScene = "Initialization";

class GameApp {
public:
    GameApp(AppOptions options, std::string assetsRoot);
    ~GameApp();

    // Loads the start scene, or --scene after bringing up what the start scene keeps across loads;
    // false with a one-line error (exit status 2) when it cannot.
    bool start(std::string& error);
    // Runs until --seconds (headless: exact frames) or until the window closes; returns the exit
    // code (2 when a script line failed when its time came).
    int run();
    // Plays `frames` headless frames fed as run() feeds them (the script's due lines, the bot),
    // for callers that step the game themselves and measure it (benchmarks).
    void playHeadless(long frames);
    // The snapshot of --state-out: the world plus every service's records.
    DataValue snapshot();
    // The screen point (pixels from the bottom-left) at the centre of a UI object, found by name;
    // false when there is none (browser tests tap there with real touch events).
    bool screenCenterOf(std::string_view objectName, Vec2& out);
    bool writeState(const std::string& path, std::string& error);
    // With --audio-out: the run's mastered sound so far, mixed frame by frame; else nullptr.
    const Pcm* mixedAudio();

    World& world();
    Engine& engine() { return *engine_; }
    Registry& registry() { return registry_; }
    const AppOptions& options() const { return options_; }

private:
    bool loadScene(const std::string& name, std::string& error);
    // Every frame's input: the script's due lines, the bot, or the devices (null in headless runs).
    void feedFrame(Input& input, float frameSeconds, const std::function<void(Input&)>& devices);
    int finishRun(int platformStatus);
    // The window's focus or the page's visibility changed (not reported to scripted runs).
    void focusChanged(bool focused);
    int runHeadless();
    int runWindowed();
    struct Parts;           // the services, owned here, provided to the World
    struct HeadlessDrawing; // the snapshot's renderer of headless runs
    struct Feeders;         // the script player, the bot and the device reader of a run
    AppOptions options_;
    Registry registry_;
    std::unique_ptr<FileContent> content_;
    SteadyClock wallClock_;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessDrawing> headless_;
    // On the heap: the browser calls the frame after run() has returned.
    std::unique_ptr<Feeders> feeders_;
    std::vector<ScriptEvent> script_;
};

} // namespace sw
