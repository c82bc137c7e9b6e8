// The fields and operations every pickup type shows to the data files.
#pragma once

#include "engine/data/registry.h"
#include "game/combat/item.h"
#include "game/combat/pick_up_able.h"
#include "game/world/consume_able_item_pool.h"

namespace sw {

template <class T>
void describePickUpAbleFields(TypeBuilder<T>& t) {
    t.field("item", &PickUpAble::item)
        .field("speed", &PickUpAble::speed)
        .field("pickUpRange", &PickUpAble::pickUpRange)
        .field("consumeRange", &PickUpAble::consumeRange)
        .field("pool", &PickUpAble::pool)
        .field("forceGoToTarget", &PickUpAble::forceGoToTarget)
        .operation("Consume", &PickUpAble::consume)
        .operation("Expire", &PickUpAble::expire)
        .operation("Spawn", &PickUpAble::spawn);
}

} // namespace sw
