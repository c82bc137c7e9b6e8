#include "game/combat/autumn_island.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/combat/island_fields.h"

namespace sw {

void AutumnIsland::describe(TypeBuilder<AutumnIsland>& t) {
    describeIslandFields(t);
}

void AutumnIsland::onCollisionEnter(const Collision& collision) {
    crash(collision);
    if (collision.gameObject && collision.gameObject->tag() == "Player") offerReward();
}

void AutumnIsland::offerReward() {
    world().log().info("AutumnIsland: the watch-ad coin offer opens here once the coin store is built");
}

} // namespace sw
