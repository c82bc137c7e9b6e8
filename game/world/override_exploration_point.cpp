/*
 * Points a shared pool at this object's transform, on the first frame and when the "Override"
 * operation is run. Without a `poolParent` it does nothing.
 */
#include "game/world/override_exploration_point.h"

#include "engine/data/registry.h"
#include "game/world/script_able_pool.h"

namespace sw {

void OverrideExplorationPoint::describe(TypeBuilder<OverrideExplorationPoint>& t) {
    t.field("poolParent", &OverrideExplorationPoint::poolParent)
        .operation("Override", &OverrideExplorationPoint::override);
}

void OverrideExplorationPoint::override() {
    if (poolParent) poolParent->setParent(&transform());
}

void OverrideExplorationPoint::onFirstFrame() {
    override();
    // Needed after the parent is set: it destroys the free copies made earlier, which would
    // otherwise be reused.
    if (poolParent) poolParent->createPool();
}

} // namespace sw
