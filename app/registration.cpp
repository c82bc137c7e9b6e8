// Every module's types, registered once at start-up (no static self-registration: the list is
// here, in one place, in layer order).
#include "app/game_app.h"
#include "engine/anim/anim.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/combat/combat_types.h"
#include "game/data/game_data_types.h"
#include "game/flow/game_flow_types.h"
#include "game/hud/hud_types.h"
#include "game/player/player_types.h"
#include "game/save/game_save_types.h"
#include "game/ui/game_popup_types.h"
#include "game/world/world_types.h"

namespace sw {

void registerAllTypes(Registry& registry) {
    registerCoreTypes(registry);
    registerPhysicsTypes(registry);
    registerUiTypes(registry);
    registerAnimTypes(registry);
    registerRenderTypes(registry);
    registerGameDataTypes(registry);
    registerGameSaveTypes(registry);
    registerGameFlowTypes(registry);
    registerGamePopupTypes(registry);
    registerPlayerTypes(registry);
    registerWorldTypes(registry);
    registerCombatTypes(registry);
    registerHudTypes(registry);
}

} // namespace sw
