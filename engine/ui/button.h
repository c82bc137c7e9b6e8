// A plain button: a press and release on it raises onClick, while interactable. Its target graphic
// shows the normal, pressed or disabled tint.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace sw {

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    static void describe(TypeBuilder<Button>& t);
    bool interactable = true;
    // The graphic tinted by the button's state; the graphic on the same object when not set.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Event<> onClick;

    void setInteractable(bool value);
    // Held down by a pointer right now.
    bool isPressed() const { return pressed_; }
    // Raises onClick as a click does: nothing while not interactable or not active and enabled.
    void click();

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;
    void onPointerClick(const PointerEventData& event) override;
    void onEnable() override;
    void onDisable() override;
    // Keeps the tint in step with `interactable` when it is written directly.
    void onLateFrame() override;

private:
    void refreshTint();
    bool pressed_ = false;
};

} // namespace sw
