/*
 * Runs one endless routine that waits, picks a point on the ring, makes room under the cap and
 * takes a pickup from the pool. The pool's parent is set on enable, so the copies counted against
 * maxOut are looked for under this spawner's transform.
 */
#include "game/world/consume_able_item_spawner.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/target_so.h"
#include "game/world/consume_able_item_pool.h"
#include "game/world/point_in_donut_2d.h"
#include "game/world/spawn_room.h"

namespace sw {

void ConsumeAbleItemSpawner::describe(TypeBuilder<ConsumeAbleItemSpawner>& t) {
    t.field("pointGenerator", &ConsumeAbleItemSpawner::pointGenerator)
        .field("pool", &ConsumeAbleItemSpawner::pool)
        .field("startDelay", &ConsumeAbleItemSpawner::startDelay)
        .field("spawnInterval", &ConsumeAbleItemSpawner::spawnInterval)
        .field("maxOut", &ConsumeAbleItemSpawner::maxOut)
        .validate(&ConsumeAbleItemSpawner::checkFields);
}

void ConsumeAbleItemSpawner::onLoaded() {
    if (!pointGenerator) pointGenerator.reset(gameObject().getComponent<PointInDonut2D>());
}

// Written as a negated comparison so that NaN is refused along with zero and negative values.
std::optional<FieldProblem> ConsumeAbleItemSpawner::checkFields() const {
    // A wait of 0 seconds would drop pickups without end inside one frame.
    if (!(spawnInterval > 0)) return FieldProblem{"spawnInterval", "must be greater than 0 seconds"};
    return std::nullopt;
}

void ConsumeAbleItemSpawner::onEnable() {
    if (pool) pool->setPoolParent(&transform());
}

void ConsumeAbleItemSpawner::onFirstFrame() {
    startRoutine(drop());
}

Routine ConsumeAbleItemSpawner::drop() {
    co_await waitSeconds(startDelay);
    for (;;) {
        // A missing pool or generator skips this turn only; the routine keeps waiting and looks
        // again.
        if (pool && pointGenerator) {
            const Vec3 point = pointGenerator->getPointInGeometry();
            const TargetSo* target = pointGenerator->targetSo;
            // Without a target the world origin stands in for the boat.
            const Vec3 boat = target && target->transform() ? target->transform()->position() : Vec3{};
            // When no room can be made the turn is dropped, and the next try comes a full
            // spawnInterval later.
            if (makeRoomForOne(world(), transform(), *pool, maxOut, boat))
                pool->getObject(point, Quat::identity());
        }
        co_await waitSeconds(spawnInterval);
    }
}

} // namespace sw
