/*
 * Gives the player's health asset a timed immunity when the shield is collected.
 */
#include "game/combat/item_shield.h"

#include "engine/data/registry.h"
#include "game/combat/health_so.h"

namespace sw {

void ItemShield::describe(TypeBuilder<ItemShield>& t) {
    t.field("CollectAble", &Item::collectAble)
        .field("healthSo", &ItemShield::healthSo)
        .field("immuneDuration", &ItemShield::immuneDuration)
        .operation("Collect", &ItemShield::collect);
}

void ItemShield::collect() {
    // Whole seconds are converted to float for the call; with no health asset the shield does
    // nothing.
    if (healthSo) healthSo->immuneFor(float(immuneDuration));
}

} // namespace sw
