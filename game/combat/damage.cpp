#include "game/combat/damage.h"

#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "game/combat/owning_pool.h"
#include "game/world/script_able_pool.h"

namespace sw {

void Damage::describe(TypeBuilder<Damage>& t) {
    t.field("damage", &Damage::damage)
        .field("pool", &Damage::pool)
        .field("coinGainedOnDestroy", &Damage::coinGainedOnDestroy)
        .field("explosionPool", &Damage::explosionPool)
        .operation("Explode", &Damage::explode);
}

void DamageOverTime::describe(TypeBuilder<DamageOverTime>& t) {
    t.base<Damage>().field("damageDuration", &DamageOverTime::damageDuration);
}

void Damage::explode() {
    // Giving the object back deactivates it: an inactive object has exploded already.
    if (!gameObject().activeInHierarchy()) return;
    onExplode();
}

void Damage::onExplode() {
    if (explosionPool) {
        if (GameObject* effect = explosionPool->get(transform()))
            explosionPool->autoRelease(*effect, kExplosionSeconds);
    }
    returnToPool();
}

void Damage::returnToPool() {
    if (!gameObject().activeInHierarchy()) return;
    setEnabled(true);
    // Without a pool of its own, the pool that handed this copy out; a hazard placed in a scene is
    // simply switched off.
    ScriptAblePool* home = pool ? pool : owningPool<ScriptAblePool>(world(), gameObject());
    const bool givenBack = home && home->isOut(gameObject()) && home->giveBack(gameObject());
    if (!givenBack) gameObject().setActive(false);
}

} // namespace sw
