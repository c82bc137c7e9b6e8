// The engine's World set up as the app sets it up for the menus: the audio manager on a recording
// backend, a memory preference store, a recording browser opener, a scratch data
// folder, and a content folder the test fills with scenes and templates. Stepped one exact frame
// at a time.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/services/services.h"
#include "engine/ui/ui.h"
#include "game/art/game_audio_bank.h"
#include "game/game_types.h"
#include "game/save/save_data.h"
#include "tests/engine/anim/press_controller.h"

namespace sw::test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct GameWorld {
    std::filesystem::path root;
    Registry registry;
    std::unique_ptr<FileContent> content;
    // The services outlive the engine, as in the app.
    std::unique_ptr<AudioManager> audio;
    std::unique_ptr<RecordingBrowserOpener> opener;
    std::unique_ptr<DataFolder> dataFolder;
    PreferenceStore* prefs;
    Engine engine{EngineConfig{.registry = &registry}};
    World& world = engine.world();
    Input& input = engine.input();
    UiSystem* ui = &engine.ui();

    // `prefsStore` outlives the world (tests keep it to model a second launch). The content comes
    // from `assetsRoot` when given (the game's own assets), else from a folder the test fills; the
    // save file goes to `dataDir` when given, else into the scratch folder.
    GameWorld(const std::string& name, PreferenceStore& prefsStore, const std::string& assetsRoot = {},
              const std::string& dataDir = {})
        : prefs(&prefsStore) {
        root = std::filesystem::temp_directory_path() /
               ("saltwake-game-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(root / "assets" / "scenes");
        std::filesystem::create_directories(root / "assets" / "templates");
        std::filesystem::create_directories(root / "assets" / "data");
        registerGameTypes(registry);
        content = std::make_unique<FileContent>(registry,
                                                assetsRoot.empty() ? (root / "assets").string() : assetsRoot);
        world.setContentSource(content.get());
        audio = std::make_unique<AudioManager>(std::make_unique<RecordingAudioBackend>(), world.log());
        addGameAudioBank(*audio, world.log());
        world.services().provide<AudioManager>(*audio);
        opener = std::make_unique<RecordingBrowserOpener>(world.log());
        world.services().provide<BrowserOpener>(*opener);
        dataFolder = std::make_unique<DataFolder>(
            dataDir.empty() ? root / "data" : std::filesystem::path(dataDir), world.log());
        world.services().provide<DataFolder>(*dataFolder);
        world.services().provide<PreferenceStore>(*prefs);
    }
    ~GameWorld() {
        SaveData::flush(world); // the writer thread finishes before its folder goes
        world.setContentSource(nullptr);
        std::filesystem::remove_all(root);
    }

    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(root / "assets" / relative) << text;
    }
    // The save file's path, once the store's writer has written every change so far.
    std::string saveFile() const {
        SaveData::flush(world);
        return dataFolder->file("GameData.json").string();
    }

    void frame() { engine.frame(kFrame); }
    // One frame with a finger at a screen point.
    void touch(TouchPhase phase, Vec2 at, int finger = 0) {
        engine.frame(kFrame, [&](Input& in) { in.feedTouch(finger, phase, at); });
    }
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            frame();
    }
    // A full press and release on the named button, then one frame.
    void press(const std::string& name) {
        ui->pressByName(name);
        frame();
    }
    bool audioCalled(std::string_view call, std::string_view id) const {
        for (const auto& r : audio->records())
            if (r.call == call && r.id == id) return true;
        return false;
    }
};

} // namespace sw::test
