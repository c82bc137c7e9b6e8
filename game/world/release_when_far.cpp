/*
 * Checks at intervals, from each enabling on, how far the object is from the tracked target, and
 * gives it back to `pool` once it is too far away.
 */
#include "game/world/release_when_far.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/registry.h"
#include "game/data/target_so.h"
#include "game/world/pool_asset.h"

namespace sw {

void ReleaseWhenFar::describe(TypeBuilder<ReleaseWhenFar>& t) {
    t.field("targetSo", &ReleaseWhenFar::targetSo)
        .field("pool", &ReleaseWhenFar::pool)
        .field("distance", &ReleaseWhenFar::distance)
        .field("checkInterval", &ReleaseWhenFar::checkInterval);
}

void ReleaseWhenFar::onEnable() {
    startRoutine(watch());
}

Routine ReleaseWhenFar::watch() {
    for (;;) {
        co_await waitSeconds(checkInterval > 0 ? checkInterval : 1.0f);
        const Transform* player = targetSo ? targetSo->transform() : nullptr;
        // The target may appear later, so the watch goes on.
        if (!player || !pool) continue;
        const Vec3 away = player->position() - transform().position();
        // Compares squares and ignores height: at `distance` 100, an offset of 60 and 90 gives
        // 11700 > 10000, so the object goes back.
        if (away.x * away.x + away.z * away.z > distance * distance && pool->isOut(gameObject())) {
            pool->giveBack(gameObject());
            co_return;
        }
    }
}

} // namespace sw
