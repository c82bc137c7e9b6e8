#include "game/save/save_data_manager.h"

#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/services/services.h"
#include "game/data/event_channels.h"
#include "game/data/popup_extension.h"
#include "game/save/save_file.h"
#include "game/save/saved_audio_switches.h"

namespace sw {

SaveDataManager* SaveDataManager::instance(const World& world) {
    return instanceOf<SaveDataManager>(world);
}

std::string saveFilePath(World& world) {
    DataFolder* folder = world.services().get<DataFolder>();
    if (!folder) return {};
    folder->ensureExists(); // a folder that cannot be made is logged there; the writes then say why
    return folder->file(kSaveFileName).string();
}

void connectStore(SaveStore& store, World& world, PopupEvent* const& popupEvent) {
    if (auto* fs = world.services().get<SaveFileSystem>()) store.setFileSystem(*fs);
    store.setWarning([&world](const std::string& text) { world.log().warning("SaveDataManager: " + text); });
    // The channel is read at each notice, so a designer's later change of the field counts.
    store.setNotice(
        [&world, &popupEvent](const std::string& description, const std::string& title, bool onlyLog) {
            PopupExtension::showPopup(popupEvent, world.log(), description, title, onlyLog);
        });
}

void startIn(SaveStore& store, World& world) {
    std::string path = saveFilePath(world);
    if (path.empty() && !store.runtimeOnly) {
        world.log().warning(
            "SaveDataManager: no data folder service, so the save store keeps its data in memory "
            "only; the app provides a DataFolder");
        store.runtimeOnly = true;
    }
    store.start(std::move(path));
}

void SaveDataManager::onCreate() {
    // A later store destroys its own object; the first is kept across scene loads.
    if (!claimInstance(*this, {.keepAcrossLoads = true})) return;
    connectStore(*this, world(), popupEvent);
    startIn(*this, world());
    applySavedAudioSwitches(world());
    if (runtimeOnly) return;
    writer_ = std::make_unique<SaveWriter>([fs = &fileSystem(), path = mFileName](std::string_view bytes) {
        return replaceFile(*fs, path, bytes);
    });
    setWriter(writer_.get());
    frameEnd_.store = this;
    world().addSystem(frameEnd_);
}

void SaveDataManager::onDestroy() {
    if (writer_) {
        world().removeSystem(frameEnd_);
        setWriter(nullptr); // writes what is left and waits for it
        writer_.reset();
    }
}

void SaveDataManager::describe(TypeBuilder<SaveDataManager>& t) {
    t.field("runtimeOnly", &SaveStore::runtimeOnly)
        .field("popupEvent", &SaveDataManager::popupEvent)
        .field("mFileName", &SaveStore::mFileName);
}

} // namespace sw
