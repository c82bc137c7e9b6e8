#include "app/game_app.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/autopilot.h"
#include "app/careful_pilot.h"
#include "app/frame_times.h"
#include "app/output_files.h"
#include "app/play_on.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/runtime/runtime.h"
#include "engine/services/services.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/art/game_art.h"
#include "game/art/game_audio_bank.h"
#include "game/data/daily_sea_so.h"
#include "game/game_types.h"
#include "game/save/save_data.h"
#include "game/ui/dev_only.h"
#include "platform/headless/headless.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web/web.h"
#else
#include "platform/desktop/desktop.h"
#endif

namespace sw {

namespace {

// The game's folder among the user's data folders.
constexpr std::string_view kDataFolderName = "saltwake";
// The local date, YYYY-MM-DD: the daily sea's day when --date does not say.
std::string localDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// How long a headless run settles before its frames are timed.
constexpr double kSettlingSeconds = 20;
// The slice of each frame that makes sounds and music ahead of their first play, and the larger
// one while a track or a bed that was asked for waits for its samples (it starts that late).
constexpr double kAudioPreparingSeconds = 0.002;
constexpr double kAudioWaitingSeconds = 0.008;

} // namespace

// Services of one run. They outlive the World (its teardown hooks still reach them).
struct GameApp::Parts {
    Parts(const AppOptions& options, Log& log, const Engine& engine)
        : dataFolder(resolveDataFolder(kDataFolderName, options.dataDir, processEnvironment()), log),
          preferences(dataFolder, log), haptics(options.headless ? nullptr : &deviceHaptics),
          browser(log, options.headless ? nullptr : &systemBrowser), systemBrowser(log),
#ifndef __EMSCRIPTEN__
          deviceHaptics(log),
#endif
          ads(log, adSettings(options)), adTicker(ads), audio(audioBackend(options, log), log),
          frameTimes(&engine) {
        designerTools.shown = options.dev;
        today.day = options.date.empty() ? localDay() : options.date;
    }

    static std::unique_ptr<AudioBackend> audioBackend(const AppOptions& options, Log& log) {
        if (!options.audioOut.empty()) return std::make_unique<OfflineAudioBackend>();
        if (options.headless) return std::make_unique<SilentAudioBackend>();
        return openAudioDevice(log);
    }

    static AdSimulationSettings adSettings(const AppOptions& options) {
        AdSimulationSettings s;
        s.seed = options.seedGiven ? options.seed : 1;
        if (options.adFillRate) s.fillRate = *options.adFillRate;
        return s;
    }

    DataFolder dataFolder;
    FilePreferenceStore preferences;
    RecordingHaptics haptics;
    RecordingBrowserOpener browser;
#ifdef __EMSCRIPTEN__
    WebBrowserOpener systemBrowser;
    WebHaptics deviceHaptics;
    WebSaveFileSystem saveFiles;
#else
    SystemBrowserOpener systemBrowser;
    LoggedHaptics deviceHaptics;
#endif
    SimulatedAdNetwork ads;
    AdNetworkTicker adTicker;
    AudioManager audio;
    FrameTimes frameTimes;
    DesignerTools designerTools;
    Today today;
    AppFocus appFocus;
};

// Headless runs draw the snapshot's frame into a recording backend: the same frame planning, no GPU.
struct GameApp::HeadlessDrawing {
    HeadlessDrawing(World& world, const std::string& fontFolder)
        : renderer(std::make_unique<RecordingBackend>(), fontFolder, &world.log()), glue(world, renderer) {
        renderer.art().add(gameArt());
    }
    Renderer renderer;
    WorldRenderer glue;
};

GameApp::GameApp(AppOptions options, std::string assetsRoot) : options_(std::move(options)) {
    registerGameTypes(registry_);
    content_ = std::make_unique<FileContent>(registry_, std::move(assetsRoot));
    EngineConfig config;
    config.world.seed = options_.seedGiven ? options_.seed : 1;
    if (!options_.headless) config.world.clock = &wallClock_;
    config.registry = &registry_;
    config.world.frameShortcuts = options_.frameShortcuts;
    // Frame times go into the snapshot: a state file, or a window's page asking for one.
    config.timeFrames = !options_.headless || !options_.stateOut.empty();
    engine_ = std::make_unique<Engine>(config);
    World& w = engine_->world();
    w.setContentSource(content_.get());
    w.log().setEcho(!options_.headless);
    // The headless phone's screen (a window's follows the window, opened at this size).
    if (options_.screen) {
        w.screen().width = options_.screen->first;
        w.screen().height = options_.screen->second;
    }
    parts_ = std::make_unique<Parts>(options_, w.log(), *engine_);
    Parts& p = *parts_;
    addGameAudioBank(p.audio, w.log());
    // A device plays in real time: music and the sea's beds are made over frames, not in the frame
    // that asks for them. An offline mix (--audio-out) keeps every clip where the run asked for it.
    p.audio.setWaitForRendering(!options_.headless && options_.audioOut.empty());
    w.services().provide<PreferenceStore>(p.preferences);
    w.services().provide<DataFolder>(p.dataFolder);
#ifdef __EMSCRIPTEN__
    // Saves and preferences go back to the browser's persisted store once each write is complete.
    w.services().provide<SaveFileSystem>(p.saveFiles);
    p.dataFolder.setFolderSync([](const std::filesystem::path& folder) {
        syncFolderOnDisk(folder);
        syncWebFiles();
    });
#endif
    w.services().provide<Haptics>(p.haptics);
    w.services().provide<BrowserOpener>(p.browser);
    w.services().provide<AdNetwork>(p.ads);
    w.services().provide<SimulatedAdNetwork>(p.ads);
    w.services().provide<AudioManager>(p.audio);
    w.services().provide<DesignerTools>(p.designerTools);
    w.services().provide<Today>(p.today);
    w.services().provide<AppFocus>(p.appFocus);
    w.addSystem(p.adTicker);
    w.addSystem(p.frameTimes);
    if (options_.headless) headless_ = std::make_unique<HeadlessDrawing>(w, content_->root() + "/fonts");
}

GameApp::~GameApp() {
    // What holds the World goes before it; the World goes before the services, since its teardown
    // hooks still reach them.
    feeders_.reset();
    headless_.reset();
    engine_.reset();
}

const Pcm* GameApp::mixedAudio() {
    auto* offline = dynamic_cast<OfflineAudioBackend*>(&parts_->audio.backend());
    return offline ? &offline->mixed() : nullptr;
}

World& GameApp::world() {
    return engine_->world();
}

bool GameApp::start(std::string& error) {
    const std::string scene = options_.scene.empty() ? kStartScene : options_.scene;
    if (!options_.script.empty() && !loadScript(options_.script, script_, error)) return false;
    if (!world().sceneExists(scene)) {
        error = "saltwake: " + World::missingSceneMessage(scene) + " (in " + content_->root() + ")";
        return false;
    }
    // Another start scene still gets what the start scene keeps across loads (the save store, the
    // popup display): the start scene is built, then replaced at once, before any frame, so its
    // splash never runs and only what it kept stays.
    if (scene != kStartScene && !loadScene(kStartScene, error)) return false;
    return loadScene(scene, error);
}

bool GameApp::loadScene(const std::string& name, std::string& error) {
    if (world().loadSceneNow(name)) return true;
    error = "saltwake: " + world().log().lines().back().text;
    return false;
}

struct GameApp::Feeders {
    Feeders(GameApp& app)
        : script(app.script_, *app.engine_, app.registry_),
          autopilot(app.options_.seedGiven ? app.options_.seed : 1,
                    {float(app.world().screen().width), float(app.world().screen().height)}),
          careful(app.world(), {float(app.world().screen().width), float(app.world().screen().height)}),
          playOn(app.world()) {}
    ScriptRunner script;
    Autopilot autopilot;
    CarefulPilot careful;
    PlayOn playOn; // the bots play on from run to run
};

void GameApp::feedFrame(Input& input, float frameSeconds, const std::function<void(Input&)>& devices) {
    // Clips are made a slice at a time while the splash and the menus show, so that a track starting
    // with a scene or a sound played for the first time does not stop the game (nothing to do where
    // no device plays them).
    AudioManager& audio = parts_->audio;
    audio.prepareSome(audio.waiting() ? kAudioWaitingSeconds : kAudioPreparingSeconds);
    parts_->audio.update(frameSeconds);
    Feeders& f = *feeders_;
    f.script.feed();
    if (options_.autopilot) {
        const Vec2 screen{float(world().screen().width), float(world().screen().height)};
        f.playOn.update(frameSeconds);
        if (options_.autopilotCareful) {
            f.careful.setScreenSize(screen);
            f.careful.feed(input, frameSeconds);
        } else {
            f.autopilot.setScreenSize(screen);
            f.autopilot.feed(input, frameSeconds);
        }
    } else if (devices && f.script.empty()) {
        devices(input); // a scripted run plays alone, as headless: the devices are not read
    }
}

int GameApp::run() {
    feeders_ = std::make_unique<Feeders>(*this);
    const int status = options_.headless ? runHeadless() : runWindowed();
    SaveData::flush(world()); // quitting: the file holds every change before the run returns
    if (const Pcm* sound = mixedAudio(); sound && !writeWave(options_.audioOut, *sound)) {
        std::fprintf(stderr, "saltwake: --audio-out %s could not be written\n", options_.audioOut.c_str());
        return status == 0 ? 1 : status;
    }
    return status;
}

void GameApp::playHeadless(long frames) {
    if (!feeders_) feeders_ = std::make_unique<Feeders>(*this);
    runHeadlessFrames(*engine_, frames, [this](Input& input) { feedFrame(input, kHeadlessFrame, {}); });
}

int GameApp::runHeadless() {
    const ScriptRunner& script = feeders_->script;
    const double seconds = options_.seconds ? *options_.seconds
                           : script.empty() ? 5.0
                                            : script.lastTime() + 1.0;
    const long frames = headlessFrameCount(seconds);
    const Engine::Feed feed = [this](Input& input) { feedFrame(input, kHeadlessFrame, {}); };
    // The first seconds load the scene and warm what is warmed once (in a browser engine, the
    // compiler too); the rest is timed as a whole, the settled frame's cost for comparing builds.
    const long settling = std::min(frames, headlessFrameCount(kSettlingSeconds));
    runHeadlessFrames(*engine_, settling, feed);
    if (frames > settling) {
        const double started = steadySeconds();
        runHeadlessFrames(*engine_, frames - settling, feed);
        parts_->frameTimes.addSettled(frames - settling, steadySeconds() - started);
    }
    return finishRun(0);
}

int GameApp::finishRun(int platformStatus) {
    if (platformStatus != 0 || feeders_->script.errorCount() == 0) return platformStatus;
    if (options_.headless) // the log is not echoed there: the failed lines still reach the terminal
        for (const LogLine& line : world().log().lines())
            if (line.level == LogLevel::Error && line.text.rfind("Script line ", 0) == 0)
                std::fprintf(stderr, "saltwake: %s\n", line.text.c_str());
    return 2;
}

#ifdef __EMSCRIPTEN__
int GameApp::runWindowed() {
    WebOptions web;
    web.fontFolder = content_->root() + "/fonts";
    web.exactFrames = options_.exactFrames;
    WebHooks hooks;
    hooks.started = [](Renderer& renderer, WorldRenderer&) { renderer.art().add(gameArt()); };
    hooks.feedInput = [this](Input& input, WebInputQueue& devices, float frameSeconds) {
        feedFrame(input, frameSeconds, [&](Input& in) { devices.feed(in); });
    };
    // The screen stays on while a run plays; the menus and a paused or ended run let it dim.
    hooks.keepScreenOn = [this] {
        const Scene* scene = world().activeScene();
        return scene && scene->name() == "DayMode" && world().time().timeScale() > 0;
    };
    hooks.visibilityChanged = [this](bool visible) { focusChanged(visible); };
    EM_ASM({ Module.saltwakeApp = $0; }, this);
    return finishRun(runWeb(web, *engine_, hooks));
}
#else
int GameApp::runWindowed() {
    DesktopOptions desktop;
    desktop.seconds = options_.seconds;
    desktop.screenshotPath = options_.screenshot;
    if (options_.screen) {
        desktop.window.width = options_.screen->first;
        desktop.window.height = options_.screen->second;
    }
    desktop.fontFolder = content_->root() + "/fonts";
    DesktopInputFeeder devices;
    DesktopHooks hooks;
    hooks.started = [](Renderer& renderer, WorldRenderer&) { renderer.art().add(gameArt()); };
    hooks.feedInput = [&](Input& input, const DeviceState& device, float frameSeconds) {
        // The mouse is the first finger.
        feedFrame(input, frameSeconds, [&](Input& in) { devices.feed(in, device); });
    };
    hooks.focusChanged = [this](bool focused) { focusChanged(focused); };
    return finishRun(runDesktop(desktop, *engine_, hooks));
}
#endif

void GameApp::focusChanged(bool focused) {
    // Going to the background: a phone may stop the app there without a word, so the file gets
    // every change now.
    if (!focused) SaveData::flush(world());
    // A scripted run plays alone, whatever the window or page does.
    if (feeders_ && feeders_->script.empty()) parts_->appFocus.setFocused(focused);
}

bool GameApp::screenCenterOf(std::string_view objectName, Vec2& out) {
    GameObject* object = world().find(objectName);
    const RectTransform* rect = object ? object->getComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    engine_->ui().updateLayout();
    out = rect->screenCenter();
    return true;
}

DataValue GameApp::snapshot() {
    engine_->ui().updateLayout(); // every rectangle's "rect" is where it is now
    DataValue snap = writeSnapshot(world(), registry_);
    snap.set("audio", audioRecordsValue(parts_->audio.records()));
    snap.set("haptics", hapticsRecordsValue(parts_->haptics.pulses()));
    snap.set("ads", adRecordsValue(parts_->ads.records()));
    snap.set("opened", openedAddressesValue(parts_->browser.opened()));
    for (const char* key : {"audio", "haptics", "ads", "opened"})
        if (!snap.find(key)) snap.set(key, DataValue::array());
    // A window run reports its last drawn frame; a headless run draws the current one.
    const RenderStats drawn = headless_ ? headless_->glue.render() : engine_->lastRender();
    DataValue render = DataValue::object();
    render.set("drawCalls", DataValue(std::uint64_t(drawn.drawCalls)));
    render.set("triangles", DataValue(std::uint64_t(drawn.triangles)));
    render.set("renderScale", DataValue(double(world().screen().renderScale)));
    snap.set("render", render);
    snap.set("frameTimes", parts_->frameTimes.record());
    if (options_.autopilot && feeders_) {
        DataValue play = DataValue::object();
        play.set("runs", DataValue(std::int64_t(feeders_->playOn.runs())));
        play.set("seconds", DataValue(feeders_->playOn.secondsOfPlay()));
        snap.set("play", play);
    }
    return snap;
}

bool GameApp::writeState(const std::string& path, std::string& error) {
    return writeStateOut(path, snapshot().write(2) + "\n", error);
}

} // namespace sw
