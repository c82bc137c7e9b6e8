#include "game/world/floor.h"

#include "engine/core/world.h"
#include "game/world/floor_manager.h"
#include "game/world/tile_anchors.h"

namespace sw {

std::vector<Vec3> Floor::anchorOffsets() const {
    std::vector<Vec3> offsets;
    for (const auto& anchor : spawnPositions)
        if (anchor) offsets.push_back(anchor->transform().position() - transform().position());
    return offsets;
}

std::string Floor::anchorProblem() const {
    return tileAnchorProblem(anchorOffsets());
}

void Floor::onTriggerEnter(Collider&) {
    if (FloorManager* manager = FloorManager::instance(world())) manager->updateFloors(transform());
}

} // namespace sw
