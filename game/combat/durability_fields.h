// The fields and operations every durability asset shows to the data files (for the describe()
// of DurabilitySo and of the types built on it).
#pragma once

#include "engine/data/registry.h"
#include "game/combat/durability_so.h"

namespace sw {

// Binds DurabilitySo's values, events and callable operations to a builder for T. The member
// pointers belong to DurabilitySo, so T must be that class or one derived from it; being a
// template lets a derived asset put the same list on its own builder.
template <class T>
void describeDurabilityFields(TypeBuilder<T>& t) {
    // Fields point straight at the members, while operations such as SetMax run the setters with
    // their clamping and events. Heal and TakeDamage need their casts because both names are
    // overloaded: the cast picks the one-argument form, and without it the address would be
    // ambiguous.
    t.field("current", &DurabilitySo::current)
        .field("max", &DurabilitySo::max)
        .field("canBeHealed", &DurabilitySo::canBeHealed)
        .field("canTakeDamage", &DurabilitySo::canTakeDamage)
        .field("holdDamage", &DurabilitySo::holdDamage)
        .field("holdHeal", &DurabilitySo::holdHeal)
        .field("startsWithMax", &DurabilitySo::startsWithMax)
        .field("onIncrease", &DurabilitySo::onIncrease)
        .field("onDecrease", &DurabilitySo::onDecrease)
        .field("onCurrentValueChanged", &DurabilitySo::onCurrentValueChanged)
        .field("onMaxChanged", &DurabilitySo::onMaxChanged)
        .field("onHealPermissionChanged", &DurabilitySo::onHealPermissionChanged)
        .field("onDamagePermissionChanged", &DurabilitySo::onDamagePermissionChanged)
        .field("onZero", &DurabilitySo::onZero)
        .field("onFull", &DurabilitySo::onFull)
        .field("onHeal", &DurabilitySo::onHeal)
        .field("onDamage", &DurabilitySo::onDamage)
        .operation("SetCurrent", &DurabilitySo::setCurrent)
        .operation("SetMax", &DurabilitySo::setMax)
        .operation("SetCanBeHealed", &DurabilitySo::setCanBeHealed)
        .operation("SetCanTakeDamage", &DurabilitySo::setCanTakeDamage)
        .operation("Heal", static_cast<void (DurabilitySo::*)(float)>(&DurabilitySo::heal))
        .operation("TakeDamage", static_cast<void (DurabilitySo::*)(float)>(&DurabilitySo::takeDamage))
        .operation("ImmuneFor", &DurabilitySo::immuneFor)
        .operation("NotifyValueChange", &DurabilitySo::notifyValueChange);
}

} // namespace sw
