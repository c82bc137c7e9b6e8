/*
 * Handles the pool's less common paths: making copies, refusing or destroying on give-back, timed
 * returns and the clean-up after a scene change. Records, indexed by object slot, say which copies
 * are out through a nonzero serial, while the free stack holds those ready for reuse. Copies that
 * went with a scene are found by a liveness check and booked as lost, which keeps the totals
 * right.
 */
#include "game/world/pool_asset.h"

#include "engine/core/world.h"

namespace sw {

const PoolAsset::Record* PoolAsset::recordOf(const GameObject& object) const {
    const ObjectId id = object.id();
    if (id.index >= records_.size()) return nullptr;
    // Slots are reused, so the index alone proves nothing: a later object in the same slot has
    // another generation and gets no record.
    const Record& r = records_[id.index];
    return r.generation == id.generation ? &r : nullptr;
}

PoolAsset::Record* PoolAsset::recordOf(const GameObject& object) {
    return const_cast<Record*>(static_cast<const PoolAsset*>(this)->recordOf(object));
}

bool PoolAsset::isOut(const GameObject& object) const {
    const Record* r = recordOf(object);
    return r && r->serial != 0;
}

std::uint32_t PoolAsset::handOutSerial(const GameObject& object) const {
    const Record* r = recordOf(object);
    return r ? r->serial : 0;
}

// No free copy on top: make the pool, drop copies destroyed with their scene, or make a copy.
GameObject* PoolAsset::takeSlow() {
    if (!poolCreated_) createPool();
    GameObject* copy = nullptr;
    while (!copy && !free_.empty()) {
        copy = live(free_.back());
        free_.pop_back();
        if (!copy) ++lostFree_; // destroyed with its scene
    }
    if (!copy) {
        copy = makeCopy();
        if (!copy) return nullptr;
        ++created_;
        if (warm_) ++createdAfterWarm_;
        const ObjectId id = copy->id();
        // handOut() indexes the records without a bounds check, so the slot must exist first:
        // index 40 with 10 records grows them to 41.
        if (records_.size() <= id.index) records_.resize(std::size_t(id.index) + 1);
        records_[id.index] = {id.generation, 0};
    }
    handOut(*copy);
    return copy;
}

GameObject* PoolAsset::take(Vec3 position, Quat rotation) {
    GameObject* copy = take();
    if (copy) copy->transform().setPositionAndRotation(position, rotation);
    return copy;
}

// A refusal, the first give-back before any pool, or a full free stack.
bool PoolAsset::giveBackSlow(GameObject& object) {
    if (!poolCreated_) createPool();
    Record* r = recordOf(object);
    if (!r || r->serial == 0) {
        ++refused_;
        world().log().warning(name() + ": '" + object.name() +
                              "' was given back but is not handed out by this pool; it is left as it is "
                              "(give each copy back once, to the pool it came from)");
        return false;
    }
    r->serial = 0;
    ++givenBack_;
    object.setActive(false);
    // Dead entries go before the count is tested, or they would take up room: with a maximum of 16
    // and 16 entries, 2 of them dead, 14 remain and this copy is kept.
    std::erase_if(free_, [&](const FreeCopy& c) {
        if (live(c)) return false;
        ++lostFree_;
        return true;
    });
    if (int(free_.size()) < *maxFree_) {
        free_.push_back({&object, object.id()});
    } else {
        warm_ = true;
        destroyCopy(object);
    }
    return true;
}

void PoolAsset::autoRelease(GameObject& object, float seconds) {
    // The serial names the hand-out, not the object: if it is 7 now and the copy is returned and
    // taken again as 8, the timer finds 8 and does nothing.
    const std::uint32_t serial = handOutSerial(object);
    if (serial == 0) return; // not out: there is no hand-out to end
    Handle<GameObject> copy(object);
    Handle<PoolAsset> self(this);
    world().scheduler().call(
        [copy, self, serial] {
            if (!self || !copy || self->handOutSerial(*copy) != serial) return;
            self->giveBack(*copy);
        },
        double(seconds), 0.0, ObjectId{}, world().objects());
}

void PoolAsset::createPool() {
    dispose();
    poolCreated_ = true;
    free_.reserve(std::size_t(*initialCapacity_ > 0 ? *initialCapacity_ : 0));
}

void PoolAsset::dispose() {
    std::vector<FreeCopy> doomed;
    // The swap also takes the stack's storage away, so createPool() must reserve after this call.
    doomed.swap(free_);
    for (const FreeCopy& c : doomed)
        if (GameObject* copy = live(c))
            destroyCopy(*copy);
        else
            ++lostFree_;
}

void PoolAsset::destroyCopy(GameObject& object) {
    if (Record* r = recordOf(object)) *r = {};
    ++destroyed_;
    world().destroy(object);
}

void PoolAsset::dropDeadCopies() {
    std::erase_if(free_, [&](const FreeCopy& c) {
        if (live(c)) return false;
        ++lostFree_;
        return true;
    });
    const ObjectTable& table = world().objects();
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (r.generation == 0 || table.alive({std::uint32_t(i), r.generation})) continue;
        // A free copy has serial 0 and is counted as lostFree_ instead, so no copy is booked
        // twice.
        if (r.serial != 0) ++lostOut_;
        r = {};
    }
}

void PoolAsset::onSceneChanged(std::string, std::string) {
    dropDeadCopies();
}

void PoolAsset::onEnable() {
    table_ = &world().objects();
    listen(world().activeSceneChanged, &PoolAsset::onSceneChanged);
}

} // namespace sw
