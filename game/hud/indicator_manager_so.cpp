/*
 * Hands out pooled markers and queues requests made while the container is absent or inactive.
 * Both spawn forms lead to take, which either queues the request or fetches a marker, moves it
 * under the container and gives it its target. setParent serves the queue, and cancel thins it
 * out.
 */
#include "game/hud/indicator_manager_so.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/hud/indicator_base.h"
#include "game/world/script_able_pool.h"

namespace sw {

void IndicatorManagerSo::describe(TypeBuilder<IndicatorManagerSo>& t) {
    t.field("pool", &IndicatorManagerSo::pool).field("parent", &IndicatorManagerSo::parent);
}

IndicatorBase* IndicatorManagerSo::spawn(GameObject& target) {
    return take(target, nullptr);
}

IndicatorBase* IndicatorManagerSo::spawn(GameObject& target, const std::string& sprite) {
    return take(target, &sprite);
}

IndicatorBase* IndicatorManagerSo::take(GameObject& target, const std::string* sprite) {
    if (!parent || !parent->activeInHierarchy() || !pool) {
        // The flag records whether a picture was passed, since the stored string is empty when
        // none was.
        waiting_.push_back(
            {Handle<GameObject>(&target), sprite ? *sprite : std::string(), sprite != nullptr});
        return nullptr;
    }
    GameObject* marker = pool->get(target.transform());
    if (!marker) return nullptr;
    // The pool put it where the target is; on the screen canvas only its size matters until it is
    // placed, and keeping the world scale under a scaled canvas would grow it.
    marker->transform().setParent(&parent->transform(), true);
    marker->transform().setLocalScale(Vec3::one());
    IndicatorBase* indicator = marker->getComponent<IndicatorBase>();
    if (!indicator) {
        world().log().warning("IndicatorPool's template '" + marker->name() +
                              "' has no indicator component: give it an Indicator");
        return nullptr;
    }
    if (sprite)
        indicator->setTarget(target, *sprite);
    else
        indicator->setTarget(target);
    return indicator;
}

void IndicatorManagerSo::setParent(GameObject& container) {
    parent.reset(&container);
    // The pool comes before the queue, because take draws its markers from it.
    if (pool) pool->createPool();
    // take adds to waiting_ when the container is inactive, which would upset a loop over that
    // same vector; looping over the swapped-out list avoids this.
    std::vector<Request> waiting;
    waiting.swap(waiting_);
    for (Request& r : waiting)
        if (GameObject* t = r.target.get(); t && t->activeInHierarchy())
            take(*t, r.custom ? &r.sprite : nullptr);
}

// Requests whose target no longer exists are dropped along with this target's.
void IndicatorManagerSo::cancel(const GameObject& target) {
    std::erase_if(waiting_, [&](const Request& r) { return !r.target || r.target.get() == &target; });
}

} // namespace sw
