// Identity of everything the World owns (scene objects, components, data assets) and the weak
// handles that other objects keep to them.
//
// Every object gets a slot in the World's table. Destroying an object bumps its slot's generation,
// so a handle taken before the destruction reads as empty afterwards instead of dangling.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sw {

class World;
// Declared here so that every type's header can declare its describe(TypeBuilder<T>&) (defined in
// the type's own .cpp, which includes engine/data/registry.h).
template <class T>
class TypeBuilder;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is never a live generation
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool valid() const { return generation != 0; }
};

class Object;

// Slot table shared by all objects of one World. Its address is stable for the World's life.
class ObjectTable {
public:
    ObjectId add(Object* object);
    void remove(ObjectId id);
    bool alive(ObjectId id) const {
        return id.generation != 0 && id.index < slots_.size() && slots_[id.index].generation == id.generation;
    }
    Object* get(ObjectId id) const { return alive(id) ? slots_[id.index].object : nullptr; }
    std::size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

// Base of scene objects, components and data assets.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId id() const { return id_; }
    World& world() const { return *world_; }
    // False once destroyed (destruction is deferred to the end of the frame; see World::destroy).
    bool alive() const { return table_ != nullptr && table_->alive(id_); }
    // The registered type name ("Rigidbody", "CoinSo"); empty for unregistered types.
    const std::string& typeName() const { return typeName_; }
    const ObjectTable* objectTable() const { return table_; }

private:
    friend class World;
    friend class GameObject;
    World* world_ = nullptr;
    const ObjectTable* table_ = nullptr;
    ObjectId id_;
    std::string typeName_;
};

// A weak, generation-checked reference. get() is nullptr once the target has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { reset(target); }
    Handle(T& target) { reset(&target); }

    T* get() const { return table_ && table_->alive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    // True when the handle was set to something, alive or not: tells "destroyed" from "never set".
    bool wasSet() const { return table_ != nullptr; }
    void reset(T* target = nullptr) {
        if (target && static_cast<const Object*>(target)->objectTable()) {
            ptr_ = target;
            id_ = static_cast<const Object*>(target)->id();
            table_ = static_cast<const Object*>(target)->objectTable();
        } else {
            ptr_ = nullptr;
            id_ = {};
            table_ = nullptr;
        }
    }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
    const ObjectTable* table_ = nullptr;
};

} // namespace sw
