// The crash fields every island kind shares, for the kinds' describe() (their .cpp files only).
#pragma once

#include "engine/data/registry.h"
#include "game/combat/island.h"

namespace sw {

template <class T>
void describeIslandFields(TypeBuilder<T>& t) {
    t.field("damage", &Island::damage)
        .field("crushSound", &Island::crushSound)
        .field("bounceSpeed", &Island::bounceSpeed);
}

} // namespace sw
