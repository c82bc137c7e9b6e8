#include "game/save/save_data_manager_so.h"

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

} // namespace sw
