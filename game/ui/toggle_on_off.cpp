/*
 * Copies a toggle's value to two objects, once on enabling and again on each change it reports.
 */
#include "game/ui/toggle_on_off.h"

#include "engine/data/registry.h"

namespace sw {

void ToggleOnOff::describe(TypeBuilder<ToggleOnOff>& t) {
    t.field("toggle", &ToggleOnOff::toggle)
        .field("on", &ToggleOnOff::on)
        .field("off", &ToggleOnOff::off)
        .operation("Toggle", &ToggleOnOff::setShown);
}

void ToggleOnOff::setShown(bool isOn) {
    if (GameObject* o = on.get()) o->setActive(isOn);
    if (GameObject* o = off.get()) o->setActive(!isOn);
}

void ToggleOnOff::onEnable() {
    Toggle* t = toggle.get();
    if (!t) return;
    // onValueChanged tells of later changes only, so the present value is applied first.
    setShown(t->isOn);
    listen(t->onValueChanged, &ToggleOnOff::setShown);
}

} // namespace sw
