/*
 * Runs the offer window from its buttons to its destruction. A finished ad leads from offer() to
 * reward(), which pays and then goes through close(), the same path the close button takes.
 * close() sets closing_, which turns away later calls to offer(), reward() and close() while the
 * closing animation runs. Showing the text and holding the pause are separate calls left to the
 * window's creator.
 */
#include "game/ui/ad_notification_ui.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/flow/ads_manager.h"
#include "game/save/coin_so.h"

namespace sw {

void AdNotificationUI::describe(TypeBuilder<AdNotificationUI>& t) {
    t.field("coinReward", &AdNotificationUI::coinReward)
        .field("title", &AdNotificationUI::title)
        .field("bodyTxt", &AdNotificationUI::bodyTxt)
        .field("animator", &AdNotificationUI::animator)
        .field("okBtn", &AdNotificationUI::okBtn)
        .field("closeBtn", &AdNotificationUI::closeBtn)
        .field("openMenuAnimationClip", &AdNotificationUI::openMenuAnimationClip)
        .field("rewardSound", &AdNotificationUI::rewardSound)
        .field("coinSo", &AdNotificationUI::coinSo)
        .operation("Offer", &AdNotificationUI::offer)
        .operation("Close", &AdNotificationUI::close);
}

void AdNotificationUI::onCreate() {
    if (UIButton* b = okBtn.get()) b->setButtonAction(*this, &AdNotificationUI::offer);
    if (UIButton* b = closeBtn.get()) b->setButtonAction(*this, &AdNotificationUI::close);
}

void AdNotificationUI::showNotification(const std::string& body, const std::string& titleText) {
    if (Text* t = title.get()) t->setText(titleText);
    if (Text* b = bodyTxt.get()) b->setText(body);
    if (Animator* a = animator.get()) a->play(kOpenState);
}

void AdNotificationUI::pausePlay() {
    pause_.hold(world());
}

void AdNotificationUI::offer() {
    if (closing_) return;
    AdsManager* ads = AdsManager::instance(world());
    // closing_ is still false here, so OK can be pressed again once an ad is ready.
    if (!ads || !ads->isRewardedAdReady()) return; // the window stays open
    ads->showRewardedAd([self = Handle<AdNotificationUI>(this)] {
        if (AdNotificationUI* w = self.get()) w->reward();
    });
}

void AdNotificationUI::reward() {
    if (rewarded_ || closing_) return;
    // Set before paying, so a second callback from the ad adds no more coins.
    rewarded_ = true;
    if (auto* audio = world().services().get<AudioManager>()) audio->playSound(nameOf(rewardSound));
    // A negative coinReward adds 0 coins instead of taking some away: -5 becomes 0.
    if (coinSo) coinSo->addCoin(std::max<std::int32_t>(0, coinReward));
    close();
}

void AdNotificationUI::close() {
    if (closing_) return;
    closing_ = true;
    Animator* a = animator.get();
    if (a) a->setTrigger(kCloseTrigger);
    // Without an animator the wait is 0 seconds, but the window still closes through the routine.
    startRoutine(closeAfterAnimation(a ? a->clipLength(openMenuAnimationClip) : 0.0f));
}

Routine AdNotificationUI::closeAfterAnimation(float seconds) {
    // Counts real time because the window may still be holding play paused; the pause ends only
    // after this wait.
    co_await waitRealSeconds(seconds);
    pause_.release();
    world().destroy(gameObject());
}

} // namespace sw
