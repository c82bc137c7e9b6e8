/*
 * Turns pointer events into a click and a tint. Pointer down and up only move pressed_, while the
 * click event raises onClick through click(). Whatever changes the state ends in refreshTint,
 * which derives the colour afresh from interactable, pressed_ and the enabled state.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/data/registry.h"

namespace sw {

void Button::setInteractable(bool value) {
    interactable = value;
    if (!interactable) pressed_ = false;
    refreshTint();
}

void Button::click() {
    // Checked here so that pointer clicks and the registered "click" operation obey the same
    // condition.
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.raise();
}

void Button::onPointerDown(const PointerEventData&) {
    if (!interactable) return;
    pressed_ = true;
    refreshTint();
}

void Button::onPointerUp(const PointerEventData&) {
    pressed_ = false;
    refreshTint();
}

void Button::onPointerClick(const PointerEventData&) {
    click();
}

void Button::onEnable() {
    // Fills in the object's own Graphic only when no target was set, keeping an assigned one.
    if (!targetGraphic.wasSet()) targetGraphic.reset(gameObject().getComponent<Graphic>());
    refreshTint();
}

void Button::onDisable() {
    pressed_ = false;
    refreshTint();
}

// Picks up fields written directly, such as interactable or a colour, without a setter call.
void Button::onLateFrame() {
    refreshTint();
}

void Button::refreshTint() {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) return;
    if (!interactable) {
        graphic->stateTint = disabledColor;
    } else if (pressed_ && isActiveAndEnabled()) {
        graphic->stateTint = pressedColor;
    } else {
        graphic->stateTint = normalColor;
    }
}

void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("onClick", &Button::onClick)
        .operation("click", &Button::click)
        .operation("setInteractable", &Button::setInteractable);
}

} // namespace sw
