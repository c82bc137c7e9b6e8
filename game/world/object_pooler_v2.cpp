/*
 * Keeps one queue of inactive copies per template name, filled when the pooler is created.
 * spawnFromPool takes from the front and returnToPool appends at the back, so the copy that has
 * rested longest goes out first. The `objectType` that addCopy writes on each pooled copy is what
 * leads it back to its own queue.
 */
#include "game/world/object_pooler_v2.h"

#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/world/pooled_object.h"

namespace sw {

ObjectPoolerV2* ObjectPoolerV2::instance(World& world) {
    return instanceOf<ObjectPoolerV2>(world);
}

void ObjectPoolerV2::onCreate() {
    // The claim comes before building, so a pooler that loses it never makes a set of copies.
    if (!claimInstance(*this)) return; // a later pooler destroys its own object
    buildPools();
}

void ObjectPoolerV2::Pool::describe(TypeBuilder<Pool>& t) {
    t.field("poolObject", &Pool::poolObject).field("objectSize", &Pool::objectSize);
}

void ObjectPoolerV2::buildPools() {
    poolDictionary_.clear();
    objectTypeParent_.clear();
    for (const Pool& pool : pools) {
        const std::string& key = pool.poolObject.name;
        GameObject& parent = world().createObject(key + "Parent", &transform());
        parent.transform().setPosition(Vec3::zero());
        objectTypeParent_[key] = &parent;
        // Indexing alone creates the empty queue, so a pool with `objectSize` 0 is still a known
        // key and can grow on demand.
        poolDictionary_[key];
        // A template that cannot be instantiated is tried once, not `objectSize` times.
        for (int i = 0; i < pool.objectSize; ++i)
            if (!addCopy(key)) break;
    }
    // addCopy counts every copy it makes, start-up ones too: two pools of 5 leave the count at 10
    // here, and clearing it makes later growth count from 0.
    copiesMadeAfterStart_ = 0;
}

bool ObjectPoolerV2::addCopy(const std::string& key) {
    GameObject* parent = objectTypeParent_[key].get();
    GameObject* copy = world().instantiate(key, parent ? &parent->transform() : nullptr);
    if (!copy) return false;
    // A copy without an IPooledObject can be handed out, but returnToPool has no key for it and
    // destroys it.
    if (auto* pooled = copy->getComponent<IPooledObject>()) pooled->objectType = key;
    copy->setActive(false);
    poolDictionary_[key].emplace_back(copy);
    ++copiesMadeAfterStart_;
    return true;
}

GameObject* ObjectPoolerV2::spawnFromPool(const std::string& objectType, Vec3 position) {
    auto it = poolDictionary_.find(objectType);
    if (it == poolDictionary_.end()) {
        world().log().warning("Pool with tag " + objectType + " doesn't exist.");
        return nullptr;
    }
    std::deque<Handle<GameObject>>& queue = it->second;
    // Copies destroyed from outside (a scene unload) are no longer ours to hand out.
    while (!queue.empty() && !queue.front())
        queue.pop_front();
    if (queue.empty()) {
        world().log().warning("Pool with tag " + objectType + " (PoolObject) is empty.");
        // The new copy lands in the same queue that `queue` refers to, so after a success the
        // front is that copy and the code below needs no separate case.
        if (!addCopy(objectType)) return nullptr;
    }
    GameObject* object = queue.front().get();
    queue.pop_front();
    // The object is activated and moved before onObjectSpawn, so the hook can rely on its final
    // position.
    object->setActive(true);
    object->transform().setPosition(position);
    if (auto* pooled = object->getComponent<IPooledObject>()) pooled->onObjectSpawn();
    return object;
}

void ObjectPoolerV2::returnToPool(GameObject& object) {
    auto* pooled = object.getComponent<IPooledObject>();
    if (!pooled) {
        world().destroy(object);
        world().log().warning("Object does not have IPooledObject component");
        return;
    }
    poolDictionary_[pooled->objectType].emplace_back(&object);
    pooled->onObjectDeSpawn();
    object.setActive(false);
}

std::size_t ObjectPoolerV2::freeCount(const std::string& objectType) const {
    // find is used because indexing would create a queue, turning an unknown key into a known one.
    auto it = poolDictionary_.find(objectType);
    return it == poolDictionary_.end() ? 0 : it->second.size();
}

void ObjectPoolerV2::describe(TypeBuilder<ObjectPoolerV2>& t) {
    t.field("pools", &ObjectPoolerV2::pools);
}

} // namespace sw
