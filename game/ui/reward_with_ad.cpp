/*
 * Offers a rewarded ad through a button and a window. Enabling looks up the ads manager and binds
 * the button; after that each frame compares ad readiness with the button's visibility, while
 * showAds tests readiness again for itself and builds the window from its template. Both sides
 * share window_: while it resolves to a live window, the button stays hidden and another request
 * opens nothing.
 */
#include "game/ui/reward_with_ad.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/flow/ads_manager.h"
#include "game/ui/ad_notification_ui.h"

namespace sw {

void RewardWithAd::describe(TypeBuilder<RewardWithAd>& t) {
    t.field("adButton", &RewardWithAd::adButton)
        .field("adNotificationTemplate", &RewardWithAd::adNotificationTemplate)
        .field("adNotificationParent", &RewardWithAd::adNotificationParent)
        .operation("ShowAds", &RewardWithAd::showAds);
}

void RewardWithAd::onEnable() {
    managed_ = AdsManager::instance(world()) != nullptr;
    if (!managed_) return; // no ads in this process: the button stays as the designer left it
    if (UIButton* b = adButton.get()) b->setButtonAction(*this, &RewardWithAd::showAds);
    refreshButton();
}

void RewardWithAd::onFrame() {
    if (managed_) refreshButton();
}

void RewardWithAd::refreshButton() {
    UIButton* b = adButton.get();
    if (!b) return;
    AdsManager* ads = AdsManager::instance(world());
    const bool show = ads && ads->isRewardedAdReady() && !window_.get();
    // Compared first, so setActive runs only when the visibility really changes and not on every
    // frame.
    if (b->gameObject().activeSelf() != show) b->gameObject().setActive(show);
}

void RewardWithAd::showAds() {
    AdsManager* ads = AdsManager::instance(world());
    const bool ready = ads && ads->isRewardedAdReady();
    // Hidden on every path, even when no window follows; with a manager present, refreshButton can
    // show it again on a later frame.
    if (UIButton* b = adButton.get()) b->gameObject().setActive(false);
    if (!ready || window_.get()) return;
    GameObject* parent = adNotificationParent.get();
    if (!parent) parent = world().find(kCanvasName);
    if (!parent) {
        world().log().error("RewardWithAd on '" + gameObject().name() + "': no active object named \"" +
                            std::string(kCanvasName) +
                            "\" and no adNotificationParent to put the offer under");
        return;
    }
    GameObject* made = world().instantiate(adNotificationTemplate.name, &parent->transform());
    if (!made) return; // the World has logged why
    AdNotificationUI* window = made->getComponent<AdNotificationUI>();
    if (!window) {
        world().log().error("RewardWithAd: the template '" + adNotificationTemplate.name +
                            "' has no AdNotificationUI on its root");
        // Without the component window_ could not track this object, so it is removed rather than
        // left under the canvas.
        world().destroy(*made);
        return;
    }
    window_.reset(window);
    window->pausePlay();
    window->showNotification(kOfferBody, kOfferTitle);
}

} // namespace sw
