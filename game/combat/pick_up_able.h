// A pickup floating on the sea (a coin, a shield): it drifts toward its target while the target is
// within `pickUpRange`, is consumed once closer than `consumeRange` (given back to its pool first,
// then its item's effect runs), and goes back to its pool unused when the target has left it
// behind. All range tests compare squared distances.
//
// The drift is `speed` units per frame, not per second: pickups close in faster at higher frame
// rates, as designed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/combat/item.h"

namespace sw {

class ConsumeAbleItemPool;
class Transform;
template <class T>
class TypeBuilder;

class PickUpAble : public Component {
public:
    // Its fields and operations, for the pickup types built on it (t.base<PickUpAble>()).
    static void describe(TypeBuilder<PickUpAble>& t);
    // Designer data, in the component's field order.
    Handle<Item> item;      // the item on the same object when unset
    float speed = 0.2f;     // largest step per frame, in units
    float pickUpRange = 10; // within this the pickup moves toward the target
    float consumeRange = 1; // strictly within this it is consumed
    // The pool the pickup belongs to; when unset (the pool's own template cannot name it), the
    // pool that handed this copy out.
    ConsumeAbleItemPool* pool = nullptr;
    bool forceGoToTarget = false; // move toward the target whatever the distance

    virtual Vec3 getTargetPosition() = 0;
    // Squared distance to the target over pickUpRange squared: below 1 means in range.
    float isInPickUpRange();
    bool isInConsumeRange();
    bool isCollectAble() const { // inline: sleeping pickups ask it every frame
        const Item* i = item.get();
        return i && i->isCollectAble();
    }
    // One step of at most `speed` toward the target, landing on it when closer than that.
    void moveTowardsTarget();
    // Back to the pool, then the item's effect; once per hand-out.
    void consume();
    // Back to the pool, no effect.
    void expire();
    // A new pickup from the pool at `position` with no rotation.
    void spawn(Vec3 position);
    void setPoolParent(Transform* parent);

    // Fix-up after loading: the item from the same object.
    void onLoaded() override;

protected:
    // Gives this object back to its pool; deactivates it in place when there is no pool or the
    // pool does not take it, so that it is consumed only once either way.
    void giveBack();
    ConsumeAbleItemPool* ownPool();
};

} // namespace sw
