/*
 * Decides which object holds a World's slot for a type. A claim first looks up the live holder; if
 * that is another object, the claimant's rule decides, and otherwise the claimant is written into
 * the slot.
 */
#include "engine/core/single_instance.h"

namespace sw {

Object* World::instanceSlot(TypeKey type) const {
    const auto it = instances_.find(type);
    if (it == instances_.end()) return nullptr;
    Object* owner = it->second.owner.get();
    const Component* c = it->second.component;
    if (owner && c && (c->destroying_ || c->gameObject_->destroying_)) return nullptr;
    return owner;
}

bool World::claimInstanceSlot(TypeKey type, Object& claimant, const InstanceRule& rule) {
    // Null when the claimant is no component, such as a data asset: it can lose the claim, but
    // nothing is destroyed.
    Component* component = dynamic_cast<Component*>(&claimant);
    Object* current = instanceSlot(type);
    if (current && current != &claimant) {
        switch (rule.laterCopy) {
        case LaterCopy::DestroysItsObject:
            if (component) destroy(component->gameObject());
            return false;
        case LaterCopy::DestroysItself:
            if (component) destroy(*component);
            return false;
        case LaterCopy::TakesOver:
            break;
        }
    }
    instances_[type] = InstanceSlot{Handle<Object>(&claimant), component};
    if (rule.keepAcrossLoads && component) keepAcrossLoads(component->gameObject());
    return true;
}

} // namespace sw
