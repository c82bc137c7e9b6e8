// The animated menu button: a click plays the press animation and the click sound; the installed
// action (at most one) and then the designer-wired listeners run when the press animation ends
// (the animation's end event calls CallOnAnimationFinished). Buttons on screens shown while the
// game is paused animate on real time, so their actions still run. Clicks while a press is still
// animating are ignored: a double tap runs the action once.
//
// Installing an action (the one way a screen connects to its buttons):
//
//     if (UIButton* b = closeBtn.get()) b->setButtonAction(*this, &NotificationUI::close);
//     if (UIButton* b = buyButton()) b->setButtonAction(*this, &SteeringShop::buy, key, price);
//
// The button holds the owner's handle: the action runs only while the owner is enabled and
// active, and is gone once the owner is destroyed, so no owner removes it by hand. The arguments
// after the method are copied when the action is installed.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "game/data/game_enums.h"

namespace sw {

class UIButton : public Component, public AnimationEventReceiver {
public:
    static void describe(TypeBuilder<UIButton>& t);
    // The press animation's trigger.
    static constexpr std::string_view kPressTrigger = "Press";
    // The clip event the press animation ends with.
    static constexpr std::string_view kFinishedEvent = "CallOnAnimationFinished";

    void onEnable() override;
    void onDisable() override;
    void onAnimationEvent(const ClipEvent& event) override;

    // The click handler: fires "Press" on the animator and plays the click sound, unless the last
    // press has not finished animating yet.
    void call();
    bool pressPending() const { return _pressPending; }
    // Runs the installed action, if any, then raises onButtonPress.
    void callOnAnimationFinished();
    // Replaces the installed action with owner.method(args...) (the previous one is dropped).
    template <class T, class C, class... P, class... A>
    void setButtonAction(T& owner, void (C::*method)(P...), A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "the owner of a button action is a component");
        static_assert(std::is_base_of_v<C, T>, "the method belongs to the owner (or its base)");
        static_assert(std::is_invocable_v<void (C::*)(P...), T*, std::decay_t<A>&...>,
                      "the arguments must fit the method's parameters");
        _actionOwner.reset(&owner);
        _onButtonPress = [self = &owner, method, ... bound = std::forward<A>(args)] {
            (self->*method)(bound...);
        };
    }
    // An action is installed and its owner still here.
    bool hasButtonAction() const { return _onButtonPress && _actionOwner; }

    // Right after loading: unset references come from the same object.
    void onLoaded() override;

    Handle<Button> button;
    Handle<Animator> animator;
    Event<> onButtonPress;
    GameAudiosSounds clickSound = GameAudiosSounds::ButtonClickSound;

private:
    std::function<void()> _onButtonPress;
    Handle<Component> _actionOwner;
    // Between a click and the end of its press animation: without it, a second click would re-arm
    // the trigger during the animation and run the action a second time.
    bool _pressPending = false;
};

} // namespace sw
