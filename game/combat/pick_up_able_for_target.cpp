#include "game/combat/pick_up_able_for_target.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/target_so.h"

namespace sw {

void PickUpAbleForTarget::describe(TypeBuilder<PickUpAbleForTarget>& t) {
    t.base<PickUpAble>()
        .field("targetSo", &PickUpAbleForTarget::targetSo)
        .field("expireRatio", &PickUpAbleForTarget::expireRatio);
}

Vec3 PickUpAbleForTarget::getTargetPosition() {
    return targetSo ? targetSo->position() : Vec3::zero();
}

void PickUpAbleForTarget::onEnable() {
    wakeAt_ = -1;
}

void PickUpAbleForTarget::onFrame() {
    // Asleep (only with the frame shortcuts): the cheapest tests first, so a sleeping pickup reads
    // little more than itself. The boat cannot have reached it, and it would stay put anyway.
    if (wakeAt_ >= 0 && transform().version() == sleptVersion_ && targetSo &&
        targetSo->sailedSoFar() < wakeAt_ && !forceGoToTarget && !isCollectAble())
        return;
    // Nothing to drift to (no boat tracked yet): stay put rather than chase the origin.
    if (!targetSo || !targetSo->transform()) return;
    const bool drawn = forceGoToTarget || isCollectAble();
    wakeAt_ = -1;
    const float ratio = isInPickUpRange();
    if (ratio < 1 || drawn) {
        moveTowardsTarget();
    } else if (ratio > expireRatio) {
        expire();
        return;
    }
    if (isInConsumeRange()) {
        consume();
        return;
    }
    if (ratio >= 1 && !drawn && world().frameShortcuts()) sleepWhileFar();
}

void PickUpAbleForTarget::sleepWhileFar() {
    // The blur moves the aimed-at point by up to `dizzy` either way.
    const float blur = std::max(targetSo->dizzy, 0.0f);
    const float d = Vec3::distance(targetSo->transform()->position(), transform().position());
    const float reach = std::max(pickUpRange, consumeRange);
    const float expiry = pickUpRange * std::sqrt(std::max(expireRatio, 0.0f));
    const float slack = std::min(d - blur - reach, expiry - d - blur);
    if (!(slack > 0.5f)) return; // too close to an edge to be worth a sleep
    wakeAt_ = targetSo->sailedSoFar() + double(slack);
    sleptVersion_ = transform().version();
}

} // namespace sw
