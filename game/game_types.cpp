/*
 * Fills the registry with the engine's types first, then with each game folder's list in the layer
 * order the header gives.
 */
#include "game/game_types.h"

#include "engine/data/registry.h"
#include "engine/runtime/runtime.h"

namespace sw {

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
