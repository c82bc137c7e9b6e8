/*
 * Ties the world's component and asset classes to the names the registry knows them by, and binds
 * the data fields of some of them to members, in one call.
 */
#include "game/world/world_types.h"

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

void registerWorldTypes(Registry& registry) {
    // The string is the name used in data and the pointer is the member it fills, so a member can
    // be renamed freely but a string cannot without changing the data. The trailing underscore in
    // template_ is there because template is a C++ keyword.
    registry.component<PoolObject>("PoolObject")
        .field("objectName", &PoolObject::objectName)
        .field("template", &PoolObject::template_)
        .afterLoad(&PoolObject::fillFromOwner);
    registry.component<Floor>("Floor").field("spawnPositions", &Floor::spawnPositions);
    registry.component<FloorManager>("FloorManager")
        .field("floorTemplates", &FloorManager::floorTemplates)
        .field("spawnRadius", &FloorManager::spawnRadius);
    registry.component<ObjectPoolerV2>("ObjectPoolerV2").field("pools", &ObjectPoolerV2::pools);
    // No fields are listed for this asset here; the class has its own static describe.
    registry.asset<ScriptAblePool>("ScriptAblePool");
    registry.asset<ScriptAblePoolParent>("ScriptAblePoolParent");
    registry.asset<ConsumeAbleItemPool>("ConsumeAbleItemPool");
    registry.component<OverrideExplorationPoint>("OverrideExplorationPoint");
    registry.component<PoolLifetime>("PoolLifetime");
}

} // namespace sw
