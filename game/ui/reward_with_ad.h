// The offer to watch a rewarded ad for coins: a button shown while a rewarded ad is ready, and
// showAds(), which opens the offer window (pausing play) when one is. Also called by the autumn
// island when the player crashes into it. One window at a time: a second showAds() while its
// window is open does nothing.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/data/describe.h"
#include "game/flow/ui_button.h"

namespace sw {

class AdNotificationUI;

class RewardWithAd : public Component {
public:
    static void describe(TypeBuilder<RewardWithAd>& t);
    static constexpr std::string_view kCanvasName = "InGameUICanvas";
    static constexpr const char* kOfferBody = "Wanna watch ad to earn 10 coins?";
    static constexpr const char* kOfferTitle = "Notification";

    Handle<UIButton> adButton; // optional (the island has none)
    TemplateRef adNotificationTemplate;
    // Where the window goes; unset: the scene object named "InGameUICanvas". Scenes without an
    // in-run canvas (the coin store) name theirs, or the window would be drawn by no canvas.
    Handle<GameObject> adNotificationParent;

    void onEnable() override;
    // Keeps the button shown exactly while a rewarded ad is ready (an ad that loads after the
    // scene opened still shows it).
    void onFrame() override;
    void showAds();
    AdNotificationUI* openWindow() const { return window_.get(); }

private:
    void refreshButton();
    Handle<AdNotificationUI> window_;
    bool managed_ = false;
};

} // namespace sw
