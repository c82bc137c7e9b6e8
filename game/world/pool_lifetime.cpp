/*
 * Starts a wait each time the object is enabled, which a pool does on every hand-out, then gives
 * the object back or, if no pool is found, destroys it.
 */
#include "game/world/pool_lifetime.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/world/pool_asset.h"

namespace sw {

void PoolLifetime::describe(TypeBuilder<PoolLifetime>& t) {
    t.field("lifetime", &PoolLifetime::lifetime).field("pool", &PoolLifetime::pool);
}

void PoolLifetime::onEnable() {
    startRoutine(expire());
}

Routine PoolLifetime::expire() {
    co_await waitSeconds(lifetime);
    if (PoolAsset* p = owner())
        p->giveBack(gameObject());
    else
        world().destroy(gameObject()); // not pooled: it simply goes
}

PoolAsset* PoolLifetime::owner() const {
    if (pool) return pool;
    // Runs after the wait, so it finds the pool that has the object out at that moment.
    for (DataAsset* asset : world().assets())
        if (auto* p = dynamic_cast<PoolAsset*>(asset); p && p->isOut(gameObject())) return p;
    return nullptr;
}

} // namespace sw
