/*
 * Runs one endless routine that wakes every damageInterval seconds, checks the player's distance
 * and burns through healthSo when in range.
 */
#include "game/combat/dragon_island.h"

#include <string>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/combat/health_so.h"
#include "game/combat/island_fields.h"
#include "game/data/target_so.h"
#include "game/save/game_haptics.h"

namespace sw {

void DragonIsland::describe(TypeBuilder<DragonIsland>& t) {
    describeIslandFields(t);
    t.field("targetSo", &DragonIsland::targetSo)
        .field("healthSo", &DragonIsland::healthSo)
        .field("damageInterval", &DragonIsland::damageInterval)
        .field("intervalDamage", &DragonIsland::intervalDamage)
        .field("range", &DragonIsland::range);
}

float DragonIsland::rangeRatio() const {
    // The sw:: prefix is needed because the member of the same name hides the free function.
    return sw::rangeRatio(targetSo, transform().position(), range);
}

void DragonIsland::onFirstFrame() {
    startRoutine(burn());
}

Routine DragonIsland::burn() {
    for (;;) {
        // Waiting first gives the player one full interval before the first burn, and it keeps the
        // continue below from spinning without a pause.
        co_await waitSeconds(damageInterval);
        // With range 10, a boat 10 away gives 1 and burns; one 12 away gives 1.2 and is spared.
        if (rangeRatio() > 1) continue;
        if (healthSo) {
            world().log().info("Burnt by " + gameObject().name() + ": -" +
                               std::to_string(int(intervalDamage)) + " health");
            healthSo->takeDamage(intervalDamage);
        }
        GameHaptics::light(world());
    }
}

} // namespace sw
