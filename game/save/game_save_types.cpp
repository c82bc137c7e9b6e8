#include "game/save/game_save_types.h"

#include "engine/data/registry.h"
#include "game/data/event_channels.h"
#include "game/save/controller.h"
#include "game/save/save_data_manager.h"
#include "game/save/save_data_manager_so.h"

namespace sw {

namespace {

template <class T>
void storeFields(TypeBuilder<T> t) {
    t.field("runtimeOnly", &SaveStore::runtimeOnly)
        .field("popupEvent", &T::popupEvent)
        .field("mFileName", &SaveStore::mFileName);
}

} // namespace

void registerGameSaveTypes(Registry& registry) {
    storeFields(registry.component<SaveDataManager>("SaveDataManager"));
    storeFields(registry.asset<SaveDataManagerSO>("SaveDataManagerSO"));
    registry.component<Controller>("Controller")
        .field("popupEvent", &Controller::popupEvent)
        .field("tstFloat", &Controller::tstFloat)
        .field("description", &Controller::description)
        .field("mRandomInt", &Controller::mRandomInt)
        .field("mRandomFloat", &Controller::mRandomFloat)
        .field("mRandomString", &Controller::mRandomString)
        .operation("RandomGen", &Controller::randomGen)
        .operation("LocalSave", &Controller::localSave)
        .operation("LocalLoad", &Controller::localLoad)
        .operation("OnDataLoaded", &Controller::onDataLoaded)
        .operation("OnDataSaved", &Controller::onDataSaved)
        .operation("OnDataLoadFailed", &Controller::onDataLoadFailed)
        .operation("OnDataSaveFailed", &Controller::onDataSaveFailed)
        .operation("OnSignInFailed", &Controller::onSignInFailed)
        .operation("OnSignedIn", &Controller::onSignedIn)
        .operation("OnSignedOut", &Controller::onSignedOut)
        .operation("CloudSave", &Controller::cloudSave)
        .operation("CloudLoad", &Controller::cloudLoad);
}

} // namespace sw
