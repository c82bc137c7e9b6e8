#include "game/combat/pick_up_able_for_target.h"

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

void PickUpAbleForTarget::onFrame() {
    // Nothing to drift to (no boat tracked yet): stay put rather than chase the origin.
    if (!targetSo || !targetSo->transform()) return;
    const float ratio = isInPickUpRange();
    if (ratio < 1 || forceGoToTarget || isCollectAble()) {
        moveTowardsTarget();
    } else if (ratio > expireRatio) {
        expire();
        return;
    }
    if (isInConsumeRange()) consume();
}

} // namespace sw
