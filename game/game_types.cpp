#include "game/game_types.h"

#include "engine/anim/anim.h"
#include "engine/data/registry.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace sw {

void registerGameTypes(Registry& registry) {
    registerCoreTypes(registry);
    registerPhysicsTypes(registry);
    registerUiTypes(registry);
    registerAnimTypes(registry);
    registerRenderTypes(registry);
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
