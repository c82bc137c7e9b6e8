// World-scoped single instances: the class-wide instance of a manager (the save store, the popup
// display, the pooler, ...). Each World holds one slot per type. The first copy claims it; a later
// copy follows the rule its type gives (most destroy their own object); the slot reads empty as
// soon as its owner is destroyed (even while the destruction waits for the frame's end), so nothing
// dangles and the next copy can claim it.
//
//   void PopupManager::onCreate() {
//       if (!claimInstance(*this, {.keepAcrossLoads = _IsPersistent})) return; // a later copy: gone
//       ...
//   }
//   PopupManager* PopupManager::instance(const World& world) { return instanceOf<PopupManager>(world); }
#pragma once

#include <cstdint>

#include "engine/core/world.h"

namespace sw {

// What a copy does when the slot is already taken by a live one.
enum class LaterCopy : std::uint8_t {
    DestroysItsObject, // the usual rule: the later copy destroys its whole object
    DestroysItself,    // only the later component goes
    TakesOver,         // the later copy becomes the instance
};

struct InstanceRule {
    LaterCopy laterCopy = LaterCopy::DestroysItsObject;
    // The instance's object (its root) is kept across scene loads once it holds the slot.
    bool keepAcrossLoads = false;
};

// The instance of T in this World, or nullptr.
template <class T>
T* instanceOf(const World& world) {
    return static_cast<T*>(world.instanceSlot(TypeKey::of<T>()));
}

// Claims the slot of T for self (a component or a data asset, usually from onCreate / onEnable).
// True when self holds the slot afterwards; false when self lost and followed the rule.
template <class T>
bool claimInstance(T& self, const InstanceRule& rule = {}) {
    return self.world().claimInstanceSlot(TypeKey::of<T>(), self, rule);
}

} // namespace sw
