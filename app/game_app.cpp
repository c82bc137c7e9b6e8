#include "app/game_app.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/autopilot.h"
#include "app/frame_times.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/services/services.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"
#include "game/art/game_art.h"
#include "game/art/game_audio_bank.h"
#include "game/game_types.h"
#include "game/save/save_data.h"
#include "platform/headless/headless.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web/web.h"
#else
#include "platform/desktop/desktop.h"
#endif

namespace sw {

// Services and engine systems of one run. The services outlive the World (its teardown hooks
// still reach them); the systems that hold the World are made after it.
struct GameApp::Parts {
    Parts(const AppOptions& options, Log& log)
        : dataFolder(resolveDataFolder(options.dataDir, processEnvironment()), log),
          preferences(dataFolder, log), haptics(options.headless ? nullptr : &deviceHaptics),
          browser(log, options.headless ? nullptr : &systemBrowser), systemBrowser(log),
#ifndef __EMSCRIPTEN__
          deviceHaptics(log),
#endif
          ads(log, adSettings(options)), adTicker(ads),
          audio(options.headless ? std::make_unique<SilentAudioBackend>() : openAudioDevice(log), log) {
    }

    static AdSimulationSettings adSettings(const AppOptions& options) {
        AdSimulationSettings s;
        s.seed = options.seedGiven ? options.seed : 1;
        return s;
    }

    Input input;
    DataFolder dataFolder;
    FilePreferenceStore preferences;
    RecordingHaptics haptics;
    RecordingBrowserOpener browser;
#ifdef __EMSCRIPTEN__
    WebBrowserOpener systemBrowser;
    WebHaptics deviceHaptics;
#else
    SystemBrowserOpener systemBrowser;
    LoggedHaptics deviceHaptics;
#endif
    SimulatedAdNetwork ads;
    AdNetworkTicker adTicker;
    AudioManager audio;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<AnimationSystem> animation;
    std::unique_ptr<PhysicsSystem> physics;
    // Headless runs draw into a recording backend: the same frame planning, no GPU.
    std::unique_ptr<Renderer> headlessRenderer;
    std::unique_ptr<WorldRenderer> headlessWorldRenderer;
    RenderStats lastRender;
    FrameTimes frameTimes;
};

namespace {

// Script lines reach the input state and the UI through the same paths as a finger, and the
// registered operations as a wired event does. Points are scaled from the phone to the screen.
class InputScriptTarget final : public ScriptTarget {
public:
    InputScriptTarget(World& world, Registry& registry, Input& input, UiSystem& ui)
        : world_(world), registry_(registry), input_(input), ui_(ui) {}
    void touch(int finger, const std::string& phase, float x, float y) override {
        if (auto p = touchPhaseFromName(phase)) input_.feedTouch(finger, *p, toScreen(x, y));
    }
    void mouse(const std::string& action, float x, float y) override {
        if (action == "move")
            input_.feedMousePosition(toScreen(x, y));
        else
            input_.feedMouseButton(0, action == "down", toScreen(x, y));
    }
    bool press(const std::string& name) override { return ui_.pressByName(name) == PressResult::Pressed; }
    void axis(const std::string& name, float value) override { input_.setAxisInput(name, value); }
    std::string call(const std::string& name, const std::string& operation,
                     const DataValue* argument) override {
        return callOperationByName(world_, registry_, name, operation, argument);
    }

private:
    Vec2 toScreen(float x, float y) const {
        return {x * float(world_.screen().width) / float(kHeadlessWidth),
                y * float(world_.screen().height) / float(kHeadlessHeight)};
    }
    World& world_;
    Registry& registry_;
    Input& input_;
    UiSystem& ui_;
};

// Feeds the script lines due at the start of this frame; what they could not do goes to the log.
void feedScript(World& world, ScriptPlayer& player, ScriptTarget& target) {
    for (const ScriptProblem& problem : player.feed(world.time().unscaledTime(), target)) {
        if (problem.error)
            world.log().error(problem.text);
        else
            world.log().warning(problem.text);
    }
}

} // namespace

GameApp::GameApp(AppOptions options, std::string assetsRoot) : options_(std::move(options)) {
    registerGameTypes(registry_);
    content_ = std::make_unique<FileContent>(registry_, std::move(assetsRoot));
    WorldConfig config;
    config.seed = options_.seedGiven ? options_.seed : 1;
    if (!options_.headless) config.clock = &wallClock_;
    world_ = std::make_unique<World>(config);
    World& w = *world_;
    w.setContentSource(content_.get());
    w.log().setEcho(!options_.headless);
    if (options_.headless) {
        w.screen().width = kHeadlessWidth;
        w.screen().height = kHeadlessHeight;
    }
    parts_ = std::make_unique<Parts>(options_, w.log());
    Parts& p = *parts_;
    // Headless is a phone; on the desktop the mouse plays the first finger, so both read as touch.
    p.input.setTouchSupported(true);
    addGameAudioBank(p.audio, w.log());
    w.services().provide<Input>(p.input);
    w.services().provide<PreferenceStore>(p.preferences);
    w.services().provide<DataFolder>(p.dataFolder);
    w.services().provide<Haptics>(p.haptics);
    w.services().provide<BrowserOpener>(p.browser);
    w.services().provide<AdNetwork>(p.ads);
    w.services().provide<SimulatedAdNetwork>(p.ads);
    w.services().provide<AudioManager>(p.audio);
    p.ui = std::make_unique<UiSystem>(w, p.input);
    w.services().provide<UiSystem>(*p.ui);
    p.physics = std::make_unique<PhysicsSystem>(w);
    p.animation = std::make_unique<AnimationSystem>(w, &registry_);
    w.addSystem(p.adTicker);
    w.addSystem(p.frameTimes);
    if (options_.headless) {
        p.headlessRenderer = std::make_unique<Renderer>(std::make_unique<RecordingBackend>(),
                                                        content_->root() + "/fonts", &w.log());
        p.headlessRenderer->art().add(gameArt());
        p.headlessWorldRenderer = std::make_unique<WorldRenderer>(w, *p.headlessRenderer);
    }
}

GameApp::~GameApp() {
    // Systems that hold the World go before it; the World goes before the services, since its
    // teardown hooks still reach them.
    if (parts_) {
        parts_->animation.reset();
        parts_->physics.reset();
        parts_->headlessWorldRenderer.reset();
    }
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
    // Another start scene still gets what the start scene keeps across loads (the save store, the
    // popup display): the start scene is built, then replaced at once, before any frame, so its
    // splash never runs and only what it kept stays.
    if (scene != kStartScene && !loadScene(kStartScene, error)) return false;
    return loadScene(scene, error);
}

bool GameApp::loadScene(const std::string& name, std::string& error) {
    if (world_->loadSceneNow(name)) return true;
    error = "saltwake: " + world_->log().lines().back().text;
    return false;
}

int GameApp::run() {
    const int status = options_.headless ? runHeadless() : runWindowed();
    SaveData::flush(world()); // quitting: the file holds every change before the run returns
    return status;
}

int GameApp::runHeadless() {
    double seconds = options_.seconds.value_or(0);
    if (!options_.seconds) seconds = script_.empty() ? 5.0 : ScriptPlayer(script_).lastTime() + 1.0;
    ScriptPlayer player(script_);
    Parts& p = *parts_;
    InputScriptTarget target(*world_, registry_, p.input, *p.ui);
    HeadlessHooks hooks;
    Autopilot autopilot(options_.seedGiven ? options_.seed : 1,
                        {float(world_->screen().width), float(world_->screen().height)});
    hooks.beginFrame = [&] {
        p.input.beginFrame(kHeadlessFrame);
        if (options_.autopilot) autopilot.feed(p.input, kHeadlessFrame);
    };
    runHeadlessFramesWith(*world_, headlessFrameCount(seconds), &player, &target, hooks, [&] {
        p.input.endFeeding();
        p.ui->processInput();
    });
    return scriptStatus(player);
}

int GameApp::scriptStatus(const ScriptPlayer& player) const {
    if (player.errorCount() == 0) return 0;
    if (options_.headless) // the log is not echoed there: the failed lines still reach the terminal
        for (const LogLine& line : world_->log().lines())
            if (line.level == LogLevel::Error && line.text.rfind("Script line ", 0) == 0)
                std::fprintf(stderr, "saltwake: %s\n", line.text.c_str());
    return 2;
}

#ifdef __EMSCRIPTEN__
int GameApp::runWindowed() {
    // The browser calls the hooks after this frame is gone: their state lives on the heap.
    struct State {
        Autopilot autopilot;
        ScriptPlayer player;
        InputScriptTarget target;
    };
    auto state = std::make_shared<State>(
        State{Autopilot(options_.seedGiven ? options_.seed : 1, {540, 960}), ScriptPlayer(script_),
              InputScriptTarget(*world_, registry_, parts_->input, *parts_->ui)});
    WebOptions web;
    web.fontFolder = content_->root() + "/fonts";
    web.exactFrames = options_.exactFrames;
    WebHooks hooks;
    hooks.rendered = [this](const RenderStats& stats) { parts_->lastRender = stats; };
    hooks.feedInput = [this, state](WebInputQueue& devices, float frameSeconds) {
        Parts& p = *parts_;
        p.input.beginFrame(frameSeconds);
        if (!script_.empty()) {
            feedScript(*world_, state->player, state->target);
        } else if (options_.autopilot) {
            state->autopilot.setScreenSize({float(world_->screen().width), float(world_->screen().height)});
            state->autopilot.feed(p.input, frameSeconds);
        } else {
            devices.feed(p.input);
        }
        p.input.endFeeding();
        p.ui->processInput();
    };
    EM_ASM({ Module.saltwakeApp = $0; }, this);
    return runWeb(web, *world_, hooks);
}
#else
int GameApp::runWindowed() {
    Parts& p = *parts_;
    DesktopOptions desktop;
    desktop.seconds = options_.seconds;
    desktop.screenshotPath = options_.screenshot;
    desktop.fontFolder = content_->root() + "/fonts";
    DesktopHooks hooks;
    hooks.started = [](Renderer& renderer, WorldRenderer&) { renderer.art().add(gameArt()); };
    hooks.rendered = [&](const RenderStats& stats) { p.lastRender = stats; };
    Autopilot autopilot(options_.seedGiven ? options_.seed : 1, {540, 960});
    DesktopInputFeeder feeder;
    ScriptPlayer player(script_);
    InputScriptTarget target(*world_, registry_, p.input, *p.ui);
    hooks.feedInput = [&](const DeviceState& device, float frameSeconds) {
        p.input.beginFrame(frameSeconds);
        if (!script_.empty()) {
            // A scripted run plays the script alone, as headless: the mouse and keys are not read.
            feedScript(*world_, player, target);
        } else if (options_.autopilot) {
            autopilot.setScreenSize({float(world_->screen().width), float(world_->screen().height)});
            autopilot.feed(p.input, frameSeconds);
        } else {
            feeder.feed(p.input, device); // the mouse is the first finger
        }
        p.input.endFeeding();
        p.ui->processInput();
    };
    const int status = runDesktop(desktop, *world_, hooks);
    return status != 0 ? status : scriptStatus(player);
}
#endif

DataValue GameApp::snapshot() {
    DataValue snap = writeSnapshot(*world_, registry_);
    snap.set("audio", audioRecordsValue(parts_->audio.records()));
    snap.set("haptics", hapticsRecordsValue(parts_->haptics.pulses()));
    snap.set("ads", adRecordsValue(parts_->ads.records()));
    snap.set("opened", openedAddressesValue(parts_->browser.opened()));
    for (const char* key : {"audio", "haptics", "ads", "opened"})
        if (!snap.find(key)) snap.set(key, DataValue::array());
    if (parts_->headlessWorldRenderer) parts_->lastRender = parts_->headlessWorldRenderer->render();
    DataValue render = DataValue::object();
    render.set("drawCalls", DataValue(std::uint64_t(parts_->lastRender.drawCalls)));
    render.set("triangles", DataValue(std::uint64_t(parts_->lastRender.triangles)));
    snap.set("render", render);
    snap.set("frameTimes", parts_->frameTimes.record());
    return snap;
}

bool GameApp::writeState(const std::string& path, std::string& error) {
    const std::string text = snapshot().write(2) + "\n";
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        error = "saltwake: --state-out " + path + " is a folder";
        return false;
    }
    // Something that is not a regular file (/dev/stdout, a pipe) is written into as it is:
    // renaming over it would replace a device node with a file.
    const bool direct = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    const std::string target = direct ? path : path + ".tmp";
    {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) {
            error = "saltwake: cannot write " + path;
            return false;
        }
    }
    if (direct) return true;
    std::filesystem::rename(target, path, ec);
    if (ec) {
        error = "saltwake: cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace sw
