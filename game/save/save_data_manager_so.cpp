/*
 * Starts the asset form of the save store with the same helpers as the component, each time it is
 * enabled.
 */
#include "game/save/save_data_manager_so.h"

#include "engine/core/single_instance.h"
#include "engine/data/registry.h"
#include "game/data/event_channels.h"
#include "game/save/save_data_manager.h"

namespace sw {

SaveDataManagerSO* SaveDataManagerSO::instance(const World& world) {
    return instanceOf<SaveDataManagerSO>(world);
}

void SaveDataManagerSO::onEnable() {
    // Connecting comes after the claim and before startIn, so the file system and notices are in
    // place when the store starts.
    claimInstance(*this, {.laterCopy = LaterCopy::TakesOver});
    connectStore(*this, world(), popupEvent);
    startIn(*this, world());
}

void SaveDataManagerSO::describe(TypeBuilder<SaveDataManagerSO>& t) {
    t.field("runtimeOnly", &SaveStore::runtimeOnly)
        .field("popupEvent", &SaveDataManagerSO::popupEvent)
        .field("mFileName", &SaveStore::mFileName);
}

} // namespace sw
