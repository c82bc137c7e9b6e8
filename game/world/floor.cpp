#include "game/world/floor.h"

#include "engine/core/world.h"
#include "game/world/floor_manager.h"

namespace sw {

void Floor::onTriggerEnter(Collider&) {
    if (FloorManager* manager = FloorManager::instance(world())) manager->updateFloors(transform());
}

} // namespace sw
