/*
 * Turns the anchor objects into offsets for the grid check, and passes trigger entries on to the
 * FloorManager.
 */
#include "game/world/floor.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/world/floor_manager.h"
#include "game/world/tile_anchors.h"

namespace sw {

std::vector<Vec3> Floor::anchorOffsets() const {
    std::vector<Vec3> offsets;
    // Taking off the tile's own position gives the same result wherever the tile lies: an anchor
    // at x 30 on a tile at x 20 gives 10.
    for (const auto& anchor : spawnPositions)
        if (anchor) offsets.push_back(anchor->transform().position() - transform().position());
    return offsets;
}

std::optional<FieldProblem> Floor::anchorProblem() const {
    std::string problem = tileAnchorProblem(anchorOffsets());
    if (problem.empty()) return std::nullopt;
    return FieldProblem{"spawnPositions", std::move(problem)};
}

void Floor::onTriggerEnter(Collider&) {
    if (FloorManager* manager = FloorManager::instance(world())) manager->updateFloors(transform());
}

void Floor::describe(TypeBuilder<Floor>& t) {
    t.field("spawnPositions", &Floor::spawnPositions).validate(&Floor::anchorProblem);
}

} // namespace sw
