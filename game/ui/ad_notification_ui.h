// The watch-ad offer window: OK shows a rewarded ad (when one is ready), the reward plays the
// reward sound, adds coinReward coins and closes the window; close just closes. While open it holds
// a pause (play stands still); closing lets it go. The reward reaches the window through a weak
// handle (nothing happens if it is gone) and pays once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "game/data/game_enums.h"
#include "game/flow/pause_requests.h"
#include "game/flow/ui_button.h"

namespace sw {

class CoinSo;

class AdNotificationUI final : public Component {
public:
    static void describe(TypeBuilder<AdNotificationUI>& t);
    static constexpr std::string_view kOpenState = "OptionsMenuOpen";
    static constexpr std::string_view kCloseTrigger = "CloseMenu";

    std::int32_t coinReward = 10;
    Handle<Text> title;
    Handle<Text> bodyTxt;
    Handle<Animator> animator;
    Handle<UIButton> okBtn;
    Handle<UIButton> closeBtn;
    std::string openMenuAnimationClip;
    GameAudiosSounds rewardSound = GameAudiosSounds::ChestOpenPlainSound;
    CoinSo* coinSo = nullptr;

    void onCreate() override;
    void showNotification(const std::string& body, const std::string& titleText);
    // Stops play until the window closes.
    void pausePlay();
    // OK: a rewarded ad with reward() as its action, when one is ready.
    void offer();
    void reward();
    void close();
    bool closing() const { return closing_; }

private:
    Routine closeAfterAnimation(float seconds);
    PauseHold pause_;
    bool rewarded_ = false;
    bool closing_ = false;
};

} // namespace sw
