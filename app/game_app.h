// The running game: the World with its registry, content, services and engine systems, started at
// a scene and run headless or in a window.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "engine/data/data.h"
#include "platform/headless/script.h"

namespace sw {

inline constexpr const char* kStartScene = "Initialization";

class GameApp {
public:
    GameApp(AppOptions options, std::string assetsRoot);
    ~GameApp();

    // Loads the start scene, or --scene after bringing up what the start scene keeps across loads;
    // false with a one-line error (exit status 2) when it cannot.
    bool start(std::string& error);
    // Runs until --seconds (headless: exact frames) or until the window closes; returns the exit code.
    int run();
    // The snapshot of --state-out: the world plus every service's records.
    DataValue snapshot();
    bool writeState(const std::string& path, std::string& error);

    World& world() { return *world_; }
    Registry& registry() { return registry_; }
    const AppOptions& options() const { return options_; }

private:
    int runHeadless();
    int runWindowed();
    bool loadScene(const std::string& name, std::string& error);
    // 2 when a script line failed when its time came (its lines also go to standard error), else 0.
    int scriptStatus(const ScriptPlayer& player) const;
    struct Parts; // engine systems and services, owned here, provided to the World
    AppOptions options_;
    Registry registry_;
    std::unique_ptr<FileContent> content_;
    SteadyClock wallClock_;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<World> world_;
    std::vector<ScriptEvent> script_;
};

} // namespace sw
