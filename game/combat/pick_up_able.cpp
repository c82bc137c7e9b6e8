/*
 * Measures, moves and retires a pickup against a target position that a subclass supplies. The
 * subclass picks the calls for each frame; the range tests only read positions, while the step
 * writes the transform. Consuming and expiring both end in giveBack(), and the object's active
 * state is the guard they share: once it is inactive, either call returns at once.
 */
#include "game/combat/pick_up_able.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/registry.h"
#include "game/combat/item.h"
#include "game/combat/owning_pool.h"
#include "game/world/consume_able_item_pool.h"

namespace sw {

void PickUpAble::describe(TypeBuilder<PickUpAble>& t) {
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

void PickUpAble::onLoaded() {
    // Fills the handle only when the data left it unset, so an item assigned there wins.
    if (!item) item.reset(gameObject().getComponent<Item>());
}

float PickUpAble::isInPickUpRange() {
    const float sqrDistance = (getTargetPosition() - transform().position()).sqrLength();
    // The ratio grows with the square of the distance: with a range of 10, a target 20 away gives
    // 400 / 100 = 4.
    return sqrDistance / (pickUpRange * pickUpRange);
}

bool PickUpAble::isInConsumeRange() {
    const float sqrDistance = (getTargetPosition() - transform().position()).sqrLength();
    return sqrDistance < consumeRange * consumeRange;
}

void PickUpAble::moveTowardsTarget() {
    const Vec3 position = transform().position();
    const Vec3 target = getTargetPosition();
    const Vec3 d = target - position;
    const float distance = d.length();
    // Distance 0 must end here, since the step below divides by it; a negative speed never lands
    // and moves the pickup away instead.
    if (distance == 0 || (speed >= 0 && distance <= speed)) {
        transform().setPosition(target);
        return;
    }
    transform().setPosition(position + d * (speed / distance));
}

ConsumeAbleItemPool* PickUpAble::ownPool() {
    if (pool) return pool;
    return owningPool<ConsumeAbleItemPool>(world(), gameObject());
}

void PickUpAble::giveBack() {
    // A pickup placed in a scene is out of no pool: it is simply switched off.
    ConsumeAbleItemPool* p = ownPool();
    const bool taken = p && p->isOut(gameObject()) && p->giveBack(gameObject());
    if (!taken) gameObject().setActive(false);
}

void PickUpAble::consume() {
    // A pickup already given back (inactive) has been consumed or has expired.
    if (!gameObject().activeInHierarchy()) return;
    giveBack();
    if (Item* i = item.get()) i->collect();
}

void PickUpAble::expire() {
    if (!gameObject().activeInHierarchy()) return;
    giveBack();
}

void PickUpAble::spawn(Vec3 position) {
    // With no pool set, one is found only while this copy is handed out; otherwise nothing spawns.
    if (ConsumeAbleItemPool* p = ownPool()) p->get(position, Quat::identity());
}

void PickUpAble::setPoolParent(Transform* parent) {
    if (ConsumeAbleItemPool* p = ownPool()) p->setPoolParent(parent);
}

} // namespace sw
