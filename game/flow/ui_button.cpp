/*
 * A click travels in two halves: call() arms the press trigger, and the clip's end event comes
 * back through onAnimationEvent to run the action. _pressPending is the state shared by both
 * halves.
 */
#include "game/flow/ui_button.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void UIButton::onLoaded() {
    if (!button) button.reset(gameObject().getComponent<Button>());
    if (!animator) animator.reset(gameObject().getComponent<Animator>());
}

void UIButton::onEnable() {
    if (Button* b = button.get()) listen(b->onClick, &UIButton::call);
}

void UIButton::onDisable() {
    // If disabling cuts the clip short, its end event may never come, and a flag left set would
    // make call() drop later clicks.
    _pressPending = false; // the animation starts over when the button comes back
}

void UIButton::call() {
    Animator* a = animator.get();
    if (a) {
        if (_pressPending) return;
        _pressPending = true;
        a->setTrigger(kPressTrigger);
    }
    if (auto* audio = world().services().get<AudioManager>()) audio->playSound(nameOf(clickSound));
}

void UIButton::onAnimationEvent(const ClipEvent& event) {
    if (event.function == kFinishedEvent) callOnAnimationFinished();
}

void UIButton::callOnAnimationFinished() {
    // Cleared first, so the button already takes a new press while the action and the listeners
    // run.
    _pressPending = false;
    // A copy: the action may replace itself (a screen that reinstalls its buttons).
    const Component* owner = _actionOwner.get();
    // The action captures a raw owner pointer, so this handle check must come before the call.
    if (owner && owner->isActiveAndEnabled())
        if (auto action = _onButtonPress) action();
    // Raised even when the action was skipped for a missing or inactive owner.
    onButtonPress.raise();
}

void UIButton::describe(TypeBuilder<UIButton>& t) {
    t.field("button", &UIButton::button)
        .field("animator", &UIButton::animator)
        .field("onButtonPress", &UIButton::onButtonPress)
        .field("clickSound", &UIButton::clickSound)
        .operation("Call", &UIButton::call)
        .operation("CallOnAnimationFinished", &UIButton::callOnAnimationFinished);
}

} // namespace sw
