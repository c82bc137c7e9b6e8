/*
 * Switches the pickup's object back on at each enable; a handle that resolves to nothing is
 * skipped.
 */
#include "game/combat/shield_island.h"

#include "engine/data/registry.h"

namespace sw {

void ShieldIsland::describe(TypeBuilder<ShieldIsland>& t) {
    t.base<Island>().field("reSpawnPointConsumeAble", &ShieldIsland::reSpawnPointConsumeAble);
}

void ShieldIsland::onEnable() {
    if (GameObject* pickup = reSpawnPointConsumeAble.get()) pickup->setActive(true);
}

} // namespace sw
