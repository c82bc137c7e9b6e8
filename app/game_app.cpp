#include "app/game_app.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/headless/headless.h"

namespace sw {

struct GameApp::Parts {
    // Engine systems and services join here as the modules land.
};

namespace {

// Until the input module feeds a real state, script lines are only checked and logged.
class LoggingScriptTarget final : public ScriptTarget {
public:
    explicit LoggingScriptTarget(World& world) : world_(world) {}
    void touch(int, const std::string&, float, float) override {}
    void mouse(const std::string&, float, float) override {}
    bool press(const std::string& name) override { return world_.find(name) != nullptr; }
    void axis(const std::string&, float) override {}

private:
    World& world_;
};

} // namespace

GameApp::GameApp(AppOptions options, std::string assetsRoot) : options_(std::move(options)) {
    registerAllTypes(registry_);
    content_ = std::make_unique<FileContent>(registry_, std::move(assetsRoot));
    parts_ = std::make_unique<Parts>();
    WorldConfig config;
    config.seed = options_.seedGiven ? options_.seed : 1;
    world_ = std::make_unique<World>(config);
    world_->setContentSource(content_.get());
    world_->log().setEcho(!options_.headless);
    if (options_.headless) {
        world_->screen().width = kHeadlessWidth;
        world_->screen().height = kHeadlessHeight;
    }
}

GameApp::~GameApp() {
    // The world goes first: its teardown hooks still reach the services and systems.
    world_.reset();
}

bool GameApp::start(std::string& error) {
    const std::string scene = options_.scene.empty() ? kStartScene : options_.scene;
    if (!options_.script.empty() && !loadScript(options_.script, script_, error)) return false;
    if (!world_->sceneExists(scene)) {
        error = "saltwake: no scene named '" + scene + "' (looked for " + content_->root() + "/scenes/" +
                scene + ".json)";
        return false;
    }
    if (!world_->loadSceneNow(scene)) {
        error = "saltwake: " + world_->log().lines().back().text;
        return false;
    }
    return true;
}

int GameApp::run() {
    double seconds = options_.seconds.value_or(0);
    if (!options_.seconds) seconds = script_.empty() ? 5.0 : ScriptPlayer(script_).lastTime() + 1.0;
    ScriptPlayer player(script_);
    LoggingScriptTarget target(*world_);
    runHeadlessFrames(*world_, headlessFrameCount(seconds), &player, &target);
    return 0;
}

DataValue GameApp::snapshot() {
    DataValue snap = writeSnapshot(*world_, registry_);
    for (const char* key : {"audio", "haptics", "ads", "opened"})
        if (!snap.find(key)) snap.set(key, DataValue::array());
    if (!snap.find("render")) {
        DataValue render = DataValue::object();
        render.set("drawCalls", 0);
        render.set("triangles", 0);
        snap.set("render", render);
    }
    return snap;
}

bool GameApp::writeState(const std::string& path, std::string& error) {
    const std::string text = snapshot().write(2) + "\n";
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) {
            error = "saltwake: cannot write " + path;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "saltwake: cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace sw
