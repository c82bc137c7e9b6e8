// The pool that handed out a copy, for copies whose template cannot name their pool (a pool's
// template that names the same pool would be a loading cycle): among the World's pool assets of
// type P, the one under which `object` is out right now; nullptr when none.
#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace sw {

template <class P>
P* owningPool(World& world, const GameObject& object) {
    for (DataAsset* asset : world.assets())
        if (auto* pool = dynamic_cast<P*>(asset); pool && pool->isOut(object)) return pool;
    return nullptr;
}

} // namespace sw
