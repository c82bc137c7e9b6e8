#include "game/world/floor.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/world/floor_manager.h"

namespace sw {

void Floor::onTriggerEnter(Collider&) {
    if (FloorManager* manager = FloorManager::instance(world())) manager->updateFloors(transform());
}

void Floor::describe(TypeBuilder<Floor>& t) {
    t.field("spawnPositions", &Floor::spawnPositions);
}

} // namespace sw
