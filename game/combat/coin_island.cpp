/*
 * Releases a coin above the island, then runs the shared crash handling, whose result is ignored,
 * so a touch inside the cooldown still yields a coin.
 */
#include "game/combat/coin_island.h"

#include "engine/core/transform.h"
#include "engine/data/registry.h"
#include "game/world/script_able_pool.h"

namespace sw {

void CoinIsland::describe(TypeBuilder<CoinIsland>& t) {
    t.base<Island>().field("coinPool", &CoinIsland::coinPool).field("height", &CoinIsland::height);
}

void CoinIsland::onCollisionEnter(const Collision& collision) {
    if (coinPool) coinPool->get(transform().position() + Vec3::up() * height, Quat{});
    crash(collision);
}

} // namespace sw
