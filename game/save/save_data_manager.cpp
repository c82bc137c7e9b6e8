#include "game/save/save_data_manager.h"

#include <filesystem>

#include "engine/core/world.h"
#include "game/data/popup_extension.h"
#include "game/save/save_location.h"

namespace sw {

SaveDataManager* SaveDataManager::Instance = nullptr;

std::string saveFilePath(World& world) {
    const SaveLocation* location = world.services().get<SaveLocation>();
    const std::filesystem::path folder = location ? location->folder : std::string(".");
    if (location) std::filesystem::create_directories(folder); // the first write needs it; errors show there
    return (folder / kSaveFileName).string();
}

void connectStore(SaveStore& store, World& world, PopupEvent* const& popupEvent) {
    if (auto* fs = world.services().get<SaveFileSystem>()) store.setFileSystem(*fs);
    // The channel is read at each notice, so a designer's later change of the field counts.
    store.setNotice(
        [&world, &popupEvent](const std::string& description, const std::string& title, bool onlyLog) {
            PopupExtension::showPopup(popupEvent, world.log(), description, title, onlyLog);
        });
}

void SaveDataManager::onCreate() {
    if (Instance && Instance != this) {
        world().destroy(gameObject());
        return;
    }
    Instance = this;
    connectStore(*this, world(), popupEvent);
    start(saveFilePath(world()));
    world().keepAcrossLoads(gameObject());
}

void SaveDataManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

} // namespace sw
