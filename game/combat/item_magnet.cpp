/*
 * Fills a list from the trigger callback and drains it in the frame step, so an object that drifts
 * out of the trigger is still pulled until it comes close or is destroyed.
 */
#include "game/combat/item_magnet.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/physics/physics.h"

namespace sw {

void ItemMagnet::describe(TypeBuilder<ItemMagnet>& t) {
    t.field("speed", &ItemMagnet::speed).field("itemsToPull", &ItemMagnet::itemsToPull);
}

void ItemMagnet::onTriggerEnter(Collider& other) {
    itemsToPull.emplace_back(&other.gameObject()); // no filtering: duplicates are allowed
}

void ItemMagnet::onFrame() {
    // Dead handles must go first, because the loop below dereferences its entries unchecked.
    std::erase_if(itemsToPull, [](const Handle<GameObject>& h) { return !h; });
    const Vec3 magnet = transform().position();
    // At speed 1 and a 0.02 s frame, t is 0.02 and an object 10 units away ends 9.8 away; the
    // upper clamp keeps a long frame from overshooting the magnet.
    const float t = std::clamp(world().time().deltaTime() * speed, 0.0f, 1.0f);
    for (std::size_t i = 0; i < itemsToPull.size(); ++i) {
        Transform& pulled = itemsToPull[i]->transform();
        pulled.setPosition(Vec3::lerp(pulled.position(), magnet, t));
        if ((pulled.position() - magnet).sqrLength() < kReleaseDistance * kReleaseDistance) {
            // The search removes the first equal entry, so an object listed twice loses one entry
            // and is still pulled through the other.
            const Handle<GameObject> leaving = itemsToPull[i];
            itemsToPull.erase(std::find(itemsToPull.begin(), itemsToPull.end(), leaving));
            return;
        }
    }
}

} // namespace sw
