/*
 * Copies a switch's value to its knob object's active state, and does nothing when no knob is set.
 */
#include "game/ui/toggle_button_ui.h"

#include "engine/data/registry.h"

namespace sw {

void ToggleButtonUI::describe(TypeBuilder<ToggleButtonUI>& t) {
    t.field("knob", &ToggleButtonUI::knob).operation("Toggle", &ToggleButtonUI::toggle);
}

void ToggleButtonUI::toggle(bool value) {
    if (GameObject* k = knob.get()) k->setActive(value);
}

} // namespace sw
