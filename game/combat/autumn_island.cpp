#include "game/combat/autumn_island.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/combat/health_reference.h"
#include "game/combat/health_so.h"
#include "game/combat/island_fields.h"

namespace sw {

void AutumnIsland::describe(TypeBuilder<AutumnIsland>& t) {
    describeIslandFields(t);
    t.field("onPlayerCrash", &AutumnIsland::onPlayerCrash);
}

void AutumnIsland::onCollisionEnter(const Collision& collision) {
    if (!crash(collision)) return; // a touch inside the cooldown offers nothing again
    GameObject* other = collision.gameObject;
    // A crash that emptied the health hands over to the game-over screen instead.
    if (const auto* health = other->getComponent<HealthReference>())
        if (health->waitingForRevive() || (health->healthSo && health->healthSo->getCurrent() <= 0)) return;
    onPlayerCrash.raise();
}

} // namespace sw
