// The animated menu button: a click plays the press animation and the click sound; the installed
// action (at most one) and then the designer-wired listeners run when the press animation ends
// (the animation's end event calls CallOnAnimationFinished). Buttons on screens shown while the
// game is paused animate on real time, so their actions still run. Clicks while a press is still
// animating are ignored: a double tap runs the action once.
#pragma once

#include <functional>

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
    // Replaces the installed action (the previous one is dropped).
    void setButtonAction(std::function<void()> action) { _onButtonPress = std::move(action); }
    void resetButtonAction() { _onButtonPress = nullptr; }
    bool hasButtonAction() const { return static_cast<bool>(_onButtonPress); }

    // Right after loading: unset references come from the same object.
    void onLoaded() override;

    Handle<Button> button;
    Handle<Animator> animator;
    Event<> onButtonPress;
    GameAudiosSounds clickSound = GameAudiosSounds::ButtonClickSound;

private:
    std::function<void()> _onButtonPress;
    // Between a click and the end of its press animation: without it, a second click would re-arm
    // the trigger during the animation and run the action a second time.
    bool _pressPending = false;
};

} // namespace sw
