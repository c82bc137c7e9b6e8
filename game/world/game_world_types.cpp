#include "game/game_types.h"

#include "engine/data/registry.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "game/world/object_pooler_v2.h"
#include "game/world/pool_object.h"

namespace sw {

void registerGameWorldTypes(Registry& registry) {
    registry.component<PoolObject>("PoolObject");
    registry.component<Floor>("Floor");
    registry.component<FloorManager>("FloorManager");
    registry.component<ObjectPoolerV2>("ObjectPoolerV2");
}

} // namespace sw
