/*
 * Links components to their object and hands activation, routines and delayed calls to the World
 * and its scheduler, using the component's id as owner so they can be stopped together. A new
 * component passes through attach(), which sets its links and type record, registers, counts and
 * stores it, and then starts it if the object is live. The destructor takes that count back.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace sw {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    world().setObjectActive(*this, active);
}

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent())
        t = t->parent();
    // Only roots carry scene_, so a child has to ask the top of its parent chain.
    return t->gameObject().scene_;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component, std::uint8_t hookMask) {
    Component& ref = *component;
    attach(std::move(component), hookMask);
    return ref;
}

void GameObject::attach(std::unique_ptr<Component> component, std::uint8_t hookMask) {
    Component& c = *component;
    c.gameObject_ = this;
    c.transform_ = &transform_;
    c.hookMask_ = hookMask;
    // The dynamic type, not Component: as<T>() compares this record to recognise final types.
    c.exactType_ = &typeid(c);
    if (!c.objectTable()) world().registerObject(c, c.typeName());
    world().countAttached(*c.exactType_, 1);
    // Stored before it is enabled, so a hook that runs at once can already find it with
    // getComponent(). The reference c stays valid because only the owning pointer moves.
    components_.push_back(std::move(component));
    // A component added to a live object starts at once, as it would have if it had been there.
    if (activeInHierarchy_) world().setComponentEnabled(c, c.enabled_);
}

Component::~Component() {
    // A component that was never attached has no exactType_ and was never counted.
    if (exactType_ && objectTable()) world().countAttached(*exactType_, -1);
}

void Component::setEnabled(bool enabled) {
    world().setComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return running_;
}

bool Component::listening() const {
    return running_ && !destroying_ && !gameObject_->destroying_;
}

void Component::dropListeners() {
    subscriptions_.dropAll();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!running_) {
        world().log().warning("Routine not started: component '" + typeName() + "' on '" +
                              gameObject_->name() + "' is inactive. Activate its object first.");
        return {};
    }
    return world().scheduler().start(std::move(routine), id());
}

void Component::stopRoutine(RoutineHandle handle) {
    world().scheduler().stop(handle);
}

void Component::stopAllRoutines() {
    world().scheduler().stopAllOwnedBy(id());
}

void Component::invoke(std::function<void()> fn, float seconds) {
    world().scheduler().call(std::move(fn), seconds, 0, id(), world().objects());
}

void Component::invokeRepeating(std::function<void()> fn, float delay, float repeatRate) {
    world().scheduler().call(std::move(fn), delay, repeatRate, id(), world().objects());
}

void Component::cancelInvokes() {
    world().scheduler().cancelCallsOwnedBy(id());
}

bool Component::isInvoking() const {
    return world().scheduler().hasCallsOwnedBy(id());
}

} // namespace sw
