#include "game/game_types.h"

#include "engine/data/registry.h"
#include "game/world/consume_able_item_pool.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "game/world/object_pooler_v2.h"
#include "game/world/override_exploration_point.h"
#include "game/world/pool_lifetime.h"
#include "game/world/pool_object.h"
#include "game/world/script_able_pool.h"

namespace sw {

void registerGameWorldTypes(Registry& registry) {
    registry.component<PoolObject>("PoolObject");
    registry.component<Floor>("Floor");
    registry.component<FloorManager>("FloorManager");
    registry.component<ObjectPoolerV2>("ObjectPoolerV2");
    registry.asset<ScriptAblePool>("ScriptAblePool");
    registry.asset<ScriptAblePoolParent>("ScriptAblePoolParent");
    registry.asset<ConsumeAbleItemPool>("ConsumeAbleItemPool");
    registry.component<OverrideExplorationPoint>("OverrideExplorationPoint");
    registry.component<PoolLifetime>("PoolLifetime");
}

} // namespace sw
