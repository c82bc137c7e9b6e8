/*
 * Each enable clears the spent budget and starts a routine that waits, checks the range and heals
 * through the health asset.
 */
#include "game/combat/healing_island.h"

#include "engine/core/transform.h"
#include "engine/data/registry.h"
#include "game/combat/health_so.h"
#include "game/data/target_so.h"

namespace sw {

void HealingIsland::describe(TypeBuilder<HealingIsland>& t) {
    t.base<Island>()
        .field("targetSo", &HealingIsland::targetSo)
        .field("healthSo", &HealingIsland::healthSo)
        .field("healingInterval", &HealingIsland::healingInterval)
        .field("maxHeal", &HealingIsland::maxHeal)
        .field("healed", &HealingIsland::healed)
        .field("intervalHealing", &HealingIsland::intervalHealing)
        .field("range", &HealingIsland::range);
}

float HealingIsland::rangeRatio() const {
    return sw::rangeRatio(targetSo, transform().position(), range);
}

void HealingIsland::onEnable() {
    healed = 0;
    startRoutine(heal());
}

Routine HealingIsland::heal() {
    while (healed < maxHeal) {
        // Waiting comes first, so a pass that is skipped below still gives up its turn instead of
        // spinning.
        co_await waitSeconds(healingInterval);
        if (rangeRatio() > 1 || !healthSo) continue;
        float h = 0;
        healthSo->heal(intervalHealing, h);
        // With a budget of 60 and ticks of 50, two full heals bring this to 100 and end the loop.
        healed += h;
    }
}

} // namespace sw
