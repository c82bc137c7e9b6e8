// An on/off switch. A click flips it (while interactable); a change raises onValueChanged with the
// new value. Toggles that share a ToggleGroup are exclusive: turning one on turns the others off,
// and, unless the group allows it, the one that is on cannot be switched off by a click.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace sw {

class Toggle;

class ToggleGroup : public Component {
public:
    static void describe(TypeBuilder<ToggleGroup>& t);
    bool allowSwitchOff = false;

    // Toggles of the group that are on.
    std::vector<Toggle*> activeToggles() const;
    void setAllTogglesOff();

private:
    friend class Toggle;
    void add(Toggle& toggle);
    void remove(Toggle& toggle);
    void turnedOn(Toggle& toggle);
    std::vector<Handle<Toggle>> toggles_;
};

class Toggle : public Component, public PointerClickHandler {
public:
    static void describe(TypeBuilder<Toggle>& t);
    bool interactable = true;
    bool isOn = true;
    // Shown while on (the check mark or knob); optional.
    Handle<Graphic> graphic;
    Handle<ToggleGroup> group;
    Event<bool> onValueChanged;

    // Sets the value; raises onValueChanged when it changed.
    void setIsOn(bool value);
    void setIsOnWithoutNotify(bool value);
    void setGroup(ToggleGroup* newGroup);

    void onPointerClick(const PointerEventData& event) override;
    void onEnable() override;
    void onDisable() override;

private:
    void set(bool value, bool notify);
    void refreshGraphic();
    Handle<ToggleGroup> joined_;
};

} // namespace sw
