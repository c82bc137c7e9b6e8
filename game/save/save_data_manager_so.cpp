#include "game/save/save_data_manager_so.h"

#include "engine/data/registry.h"
#include "game/data/event_channels.h"
#include "game/save/save_data_manager.h"

namespace sw {

SaveDataManagerSO* SaveDataManagerSO::Instance = nullptr;

void SaveDataManagerSO::onEnable() {
    Instance = this;
    connectStore(*this, world(), popupEvent);
    startIn(*this, world());
}

void SaveDataManagerSO::onDisable() {
    if (Instance == this) Instance = nullptr;
}

void SaveDataManagerSO::describe(TypeBuilder<SaveDataManagerSO>& t) {
    t.field("runtimeOnly", &SaveStore::runtimeOnly)
        .field("popupEvent", &SaveDataManagerSO::popupEvent)
        .field("mFileName", &SaveStore::mFileName);
}

} // namespace sw
