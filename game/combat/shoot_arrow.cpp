/*
 * Splits the work between a coroutine and the frame update: the routine samples the range into
 * inRange and fires, while onFrame() reads that flag to turn the cannon, so aiming follows the
 * last sample and not the present distance. Both share the reset timer, which the routine refills
 * on each sample in range and onFrame() drains afterwards. A ball is borrowed from the pool for
 * each shot.
 */
#include "game/combat/shoot_arrow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/combat/cannon_controller.h"
#include "game/data/target_so.h"
#include "game/world/script_able_pool.h"

namespace sw {

void ShootArrow::describe(TypeBuilder<ShootArrow>& t) {
    t.field("targetSo", &ShootArrow::targetSo)
        .field("arrowPool", &ShootArrow::arrowPool)
        .field("checkInterval", &ShootArrow::checkInterval)
        .field("inRange", &ShootArrow::inRange)
        .field("range", &ShootArrow::range)
        .field("angle", &ShootArrow::angle)
        .field("lookInToFuture", &ShootArrow::lookInToFuture)
        .field("cannonController", &ShootArrow::cannonController)
        .field("fireInterval", &ShootArrow::fireInterval)
        .field("time", &ShootArrow::time)
        .field("resetAfter", &ShootArrow::resetAfter)
        .field("_currentResetTime", &ShootArrow::_currentResetTime)
        .field("_reseted", &ShootArrow::_reseted)
        .field("futurePosition", &ShootArrow::futurePosition);
}

void ShootArrow::onLoaded() {
    if (!cannonController.get()) cannonController = gameObject().getComponentInChildren<CannonController>();
}

void ShootArrow::onFirstFrame() {
    // Every tower shares the ball pool; the last one to start owns its parent.
    if (arrowPool) arrowPool->setParent(&transform());
    startRoutine(checkAfterTime());
}

bool ShootArrow::isInRange() const {
    const Transform* player = targetSo ? targetSo->transform() : nullptr;
    if (!player) return false;
    // Comparing squares spares a square root; a player at exactly `range` counts as inside.
    return (player->position() - transform().position()).sqrLength() <= range * range;
}

Routine ShootArrow::checkAfterTime() {
    co_await waitSeconds(checkInterval);
    for (;;) {
        inRange = isInRange();
        if (inRange) {
            _reseted = false;
            _currentResetTime = resetAfter;
            // The range is not sampled again during this wait, so shoot() runs even if the player
            // has just left. With both intervals at 1, attempts come about 2 seconds apart.
            co_await waitSeconds(fireInterval);
            shoot();
        }
        co_await waitSeconds(checkInterval);
    }
}

void ShootArrow::shoot() {
    CannonController* cannon = cannonController.get();
    if (!arrowPool || !cannon) return;
    GameObject* ball = arrowPool->get();
    if (!ball) return;
    // A ball the cannon does not launch (cooling down, no trajectory) goes straight back.
    if (!cannon->fire(*ball)) arrowPool->release(*ball);
}

void ShootArrow::onFrame() {
    const float dt = world().time().deltaTime();
    const Transform* player = targetSo ? targetSo->transform() : nullptr;
    if (inRange && player) {
        // This is an offset from the tower, not a world position: the tower's own position is
        // subtracted last.
        futurePosition = player->position() + player->forward() * time - transform().position();
        if (CannonController* cannon = cannonController.get())
            cannon->setTargetWithAngle(futurePosition, angle);
        time = moveTowards(time, lookInToFuture, dt);
        return;
    }
    // The lead shrinks gradually, so a player who soon returns is met with what is left of it, not
    // with 0.
    time = moveTowards(time, 0.0f, dt);
    if (_reseted) return;
    if (_currentResetTime > 0) {
        _currentResetTime -= dt;
        return;
    }
    // _reseted makes this one call per absence. With the default 0 and false, a tower that has not
    // seen the player yet also does it on its first frame.
    if (CannonController* cannon = cannonController.get()) cannon->resetToDefaultPosition(1);
    _reseted = true;
    _currentResetTime = 0;
}

} // namespace sw
