/*
 * Holds an on/off state, mirrors it in a graphic and lets a group switch off the other toggles
 * when one turns on. The group field names the wanted group, while joined_ holds the one the
 * toggle is registered with, from enabling until disabling. The others are switched off with
 * notification, before the toggle that turned on raises its own event.
 */
#include "engine/ui/toggle.h"

#include "engine/data/registry.h"

#include <algorithm>

namespace sw {

// ---- ToggleGroup ----

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    // Callers loop over this separate list, so listeners that add or remove toggles do not disturb
    // the iteration.
    std::vector<Toggle*> on;
    for (const Handle<Toggle>& handle : toggles_)
        if (Toggle* t = handle.get(); t && t->isOn) on.push_back(t);
    return on;
}

void ToggleGroup::setAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : activeToggles())
        t->setIsOn(false);
    // Restored only after the loop, so listeners called by it see switching off allowed.
    allowSwitchOff = allowed;
}

void ToggleGroup::add(Toggle& toggle) {
    // A toggle can arrive here from both setGroup and onEnable; a second entry is refused.
    for (const Handle<Toggle>& handle : toggles_)
        if (handle.get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::remove(Toggle& toggle) {
    // Handles that no longer resolve to a toggle are swept out as well.
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h.get() || h.get() == &toggle; });
}

void ToggleGroup::turnedOn(Toggle& toggle) {
    // Switching off does not call back into turnedOn, so this does not recurse.
    for (Toggle* other : activeToggles())
        if (other != &toggle) other->setIsOn(false);
}

// ---- Toggle ----

void Toggle::setIsOn(bool value) {
    set(value, true);
}

void Toggle::setIsOnWithoutNotify(bool value) {
    set(value, false);
}

void Toggle::set(bool value, bool notify) {
    // An unchanged value raises nothing, but the graphic is still brought in line with it.
    if (isOn == value) {
        refreshGraphic();
        return;
    }
    isOn = value;
    refreshGraphic();
    if (isOn) {
        if (ToggleGroup* g = joined_.get()) g->turnedOn(*this);
    }
    if (notify) onValueChanged.raise(isOn);
}

void Toggle::setGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = joined_.get()) old->remove(*this);
    group.reset(newGroup);
    joined_.reset();
    // While disabled, only the field is set; onEnable joins the group later.
    if (newGroup && isActiveAndEnabled()) {
        joined_.reset(newGroup);
        newGroup->add(*this);
        if (isOn) newGroup->turnedOn(*this);
    }
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (!interactable || !isActiveAndEnabled()) return;
    // In an exclusive group, the toggle that is on stays on.
    if (isOn) {
        if (ToggleGroup* g = joined_.get(); g && !g->allowSwitchOff) return;
    }
    setIsOn(!isOn);
}

void Toggle::onEnable() {
    if (ToggleGroup* g = group.get()) {
        joined_.reset(g);
        g->add(*this);
        // When two toggles of a group start on, the one enabled later stays on.
        if (isOn) g->turnedOn(*this);
    }
    refreshGraphic();
}

void Toggle::onDisable() {
    // Out of the group, a disabled toggle keeps its isOn when another turns on.
    if (ToggleGroup* g = joined_.get()) g->remove(*this);
    joined_.reset();
}

void Toggle::refreshGraphic() {
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn) g->setEnabled(isOn);
}

void ToggleGroup::describe(TypeBuilder<ToggleGroup>& t) {
    t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .operation("setAllTogglesOff", &ToggleGroup::setAllTogglesOff);
}

void Toggle::describe(TypeBuilder<Toggle>& t) {
    t.field("interactable", &Toggle::interactable)
        .field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group)
        .field("onValueChanged", &Toggle::onValueChanged)
        .operation("setIsOn", &Toggle::setIsOn);
}

} // namespace sw
