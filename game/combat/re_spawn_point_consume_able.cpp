/*
 * Collects a stationary pickup by comparing the squared distance to the tracked boat with the
 * squared range, then switches its object off.
 */
#include "game/combat/re_spawn_point_consume_able.h"

#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "game/combat/item.h"
#include "game/data/target_so.h"

namespace sw {

void ReSpawnPointConsumeAble::describe(TypeBuilder<ReSpawnPointConsumeAble>& t) {
    t.field("item", &ReSpawnPointConsumeAble::item)
        .field("targetSo", &ReSpawnPointConsumeAble::targetSo)
        .field("consumeRange", &ReSpawnPointConsumeAble::consumeRange)
        .field("sqrtRange", &ReSpawnPointConsumeAble::sqrtRange);
}

void ReSpawnPointConsumeAble::onLoaded() {
    if (!item) item.reset(gameObject().getComponent<Item>());
}

void ReSpawnPointConsumeAble::onFrame() {
    // While no boat is tracked, sqrtRange keeps its last value.
    if (!targetSo || !targetSo->transform()) return;
    sqrtRange = (targetSo->position() - transform().position()).sqrLength();
    // With range 5 the limit is 25, and a boat exactly 5 units away does not collect.
    if (sqrtRange >= consumeRange * consumeRange) return;
    if (Item* i = item.get()) i->collect();
    // This runs even without an item, and it keeps the effect from repeating on the next frame.
    gameObject().setActive(false);
}

} // namespace sw
