#include "game/world/world_types.h"

#include "engine/data/registry.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "game/world/object_pooler_v2.h"
#include "game/world/pool_object.h"

namespace sw {

void registerWorldTypes(Registry& registry) {
    registry.component<PoolObject>("PoolObject")
        .field("objectName", &PoolObject::objectName)
        .field("template", &PoolObject::template_)
        .afterLoad(&PoolObject::fillFromOwner);
    registry.component<Floor>("Floor")
        .field("spawnPositions", &Floor::spawnPositions)
        .check(&Floor::anchorProblem);
    registry.component<FloorManager>("FloorManager")
        .field("floorTemplates", &FloorManager::floorTemplates)
        .field("spawnRadius", &FloorManager::spawnRadius);
    registry.component<ObjectPoolerV2>("ObjectPoolerV2").field("pools", &ObjectPoolerV2::pools);
}

} // namespace sw
