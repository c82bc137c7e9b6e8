/*
 * Fills the caller's registry by running the engine's list and then the list of each game folder
 * in turn. No state is kept here.
 */
#include "game/game_types.h"

#include "engine/data/registry.h"
#include "engine/runtime/runtime.h"
#include "game/combat/game_combat_types.h"
#include "game/data/game_data_types.h"
#include "game/flow/game_flow_types.h"
#include "game/hud/game_hud_types.h"
#include "game/player/game_player_types.h"
#include "game/save/game_save_types.h"
#include "game/ui/game_ui_types.h"
#include "game/world/game_world_types.h"

namespace sw {

// A new folder's list takes effect only once its header is included above and its call is added
// here.
void registerGameTypes(Registry& registry) {
    registerEngineTypes(registry);
    registerGameDataTypes(registry);
    registerGameSaveTypes(registry);
    registerGameFlowTypes(registry);
    registerGameUiTypes(registry);
    registerGamePlayerTypes(registry);
    registerGameHudTypes(registry);
    registerGameWorldTypes(registry);
    registerGameCombatTypes(registry);
}

} // namespace sw
