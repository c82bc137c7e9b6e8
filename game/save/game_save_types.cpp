/*
 * Registers the save types under fixed text names, with assets and scene components going through
 * separate calls; renaming a class here leaves its registered name as it was.
 */
#include "game/save/game_save_types.h"

#include "engine/data/registry.h"
#include "game/data/event_channels.h"
#include "game/save/coin_so.h"
#include "game/save/controller.h"
#include "game/save/save_data_manager.h"
#include "game/save/save_data_manager_so.h"

namespace sw {

void registerGameSaveTypes(Registry& registry) {
    registry.asset<CoinSo>("CoinSo");
    registry.component<SaveDataManager>("SaveDataManager");
    registry.asset<SaveDataManagerSO>("SaveDataManagerSO");
    registry.component<Controller>("Controller");
}

} // namespace sw
