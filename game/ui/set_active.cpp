/*
 * Passes a flag to the enabled state of a button's background image; with no image set, the call
 * does nothing.
 */
#include "game/ui/set_active.h"

#include "engine/data/registry.h"

namespace sw {

void SetActive::describe(TypeBuilder<SetActive>& t) {
    t.field("buttonBG", &SetActive::buttonBG).operation("SetBGActive", &SetActive::setBGActive);
}

void SetActive::setBGActive(bool value) {
    if (Image* image = buttonBG.get()) image->setEnabled(value);
}

} // namespace sw
