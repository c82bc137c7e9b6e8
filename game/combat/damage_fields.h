// The fields every Damage shares, for the describe() of Damage and the types built on it (their
// .cpp files only).
#pragma once

#include "engine/data/registry.h"
#include "game/combat/damage.h"

namespace sw {

template <class T>
void describeDamageFields(TypeBuilder<T>& t) {
    t.field("damage", &Damage::damage)
        .field("pool", &Damage::pool)
        .field("coinGainedOnDestroy", &Damage::coinGainedOnDestroy)
        .field("explosionPool", &Damage::explosionPool)
        .operation("Explode", &Damage::explode);
}

} // namespace sw
