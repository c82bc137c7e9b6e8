/*
 * Switches the pickup on at each enable; when the handle resolves to no object, the island simply
 * comes up without one.
 */
#include "game/combat/shield_island.h"

#include "game/combat/island_fields.h"

namespace sw {

void ShieldIsland::describe(TypeBuilder<ShieldIsland>& t) {
    describeIslandFields(t);
    t.field("reSpawnPointConsumeAble", &ShieldIsland::reSpawnPointConsumeAble);
}

void ShieldIsland::onEnable() {
    if (GameObject* pickup = reSpawnPointConsumeAble.get()) pickup->setActive(true);
}

} // namespace sw
