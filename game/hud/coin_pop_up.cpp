/*
 * Closes in on the position held by TargetSo, slowing as the gap shrinks, then pays out and
 * retires its object.
 */
#include "game/hud/coin_pop_up.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/target_so.h"
#include "game/save/coin_so.h"
#include "game/world/script_able_pool.h"

namespace sw {

void CoinPopUp::describe(TypeBuilder<CoinPopUp>& t) {
    t.field("pool", &CoinPopUp::pool)
        .field("targetSo", &CoinPopUp::targetSo)
        .field("coinSo", &CoinPopUp::coinSo)
        .field("coin", &CoinPopUp::coin);
}

void CoinPopUp::onFrame() {
    if (!targetSo) return;
    const Vec3 target = targetSo->position();
    // A 0.02 second frame gives 0.2, so a gap of 10 becomes 8, then 6.4. The upper clamp stops
    // frames over 0.1 seconds from overshooting.
    const float t = std::clamp(world().time().deltaTime() * kSpeed, 0.0f, 1.0f);
    const Vec3 at = transform().position();
    const Vec3 next = at + (target - at) * t;
    transform().setPosition(next);
    if ((target - next).length() >= kArriveDistance) return;
    if (coinSo) coinSo->addCoin(coin);
    // Retiring must follow the payout at once, or the next frame would pay again.
    if (pool)
        pool->release(gameObject());
    else
        gameObject().setActive(false);
}

} // namespace sw
