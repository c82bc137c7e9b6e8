/*
 * Runs the notice window from creation to removal. showNotice() makes it from a template, fills it
 * and activates it; the player then leaves through close(), which destroys it after an animation,
 * or through openCoinStore(), which loads another scene. The two exits share closing_, so
 * whichever comes first blocks the other.
 */
#include "game/ui/notification_ui.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/pause_requests.h"

namespace sw {

void NotificationUI::describe(TypeBuilder<NotificationUI>& t) {
    t.field("title", &NotificationUI::title)
        .field("bodyTxt", &NotificationUI::bodyTxt)
        .field("animator", &NotificationUI::animator)
        .field("okBtn", &NotificationUI::okBtn)
        .field("closeBtn", &NotificationUI::closeBtn)
        .field("coinStoreBtn", &NotificationUI::coinStoreBtn)
        .field("openMenuAnimationClip", &NotificationUI::openMenuAnimationClip)
        .operation("Close", &NotificationUI::close)
        .operation("OpenCoinStore", &NotificationUI::openCoinStore);
}

void NotificationUI::onCreate() {
    if (UIButton* b = okBtn.get()) b->setButtonAction(*this, &NotificationUI::close);
    if (UIButton* b = closeBtn.get()) b->setButtonAction(*this, &NotificationUI::close);
    if (UIButton* b = coinStoreBtn.get()) {
        b->setButtonAction(*this, &NotificationUI::openCoinStore);
        // Hidden by default, so a plain notice shows no store button; offerCoinStore() brings it
        // back.
        b->gameObject().setActive(false);
    }
}

void NotificationUI::offerCoinStore() {
    UIButton* store = coinStoreBtn.get();
    if (!store) return;
    store->gameObject().setActive(true);
    UIButton* ok = okBtn.get();
    RectTransform* okRect = ok ? ok->gameObject().getComponent<RectTransform>() : nullptr;
    const RectTransform* storeRect = store->gameObject().getComponent<RectTransform>();
    // Only x is mirrored: a store button at x 150 puts OK at -150, at its own height.
    if (okRect && storeRect)
        okRect->setAnchoredPosition({-storeRect->anchoredPosition().x, okRect->anchoredPosition().y});
}

void NotificationUI::openCoinStore() {
    if (closing_) return;
    closing_ = true;
    // The notice may have been opened over a paused game, so the pause is lifted before leaving,
    // unless another request holds it.
    resumeUnlessHeld(world());
    world().loadScene("CoinShopUI", LoadMode::Single);
}

void NotificationUI::showNotification(const std::string& body, const std::string& titleText) {
    if (Text* t = title.get()) t->setText(titleText);
    if (Text* b = bodyTxt.get()) b->setText(body);
    if (Animator* a = animator.get()) a->play(kOpenState);
}

void NotificationUI::close() {
    if (closing_) return;
    closing_ = true;
    Animator* a = animator.get();
    if (a) a->setTrigger(kCloseTrigger);
    // Without an animator the wait is 0 seconds, and the window still goes through the same
    // closing steps.
    startRoutine(closeAfterAnimation(a ? a->clipLength(openMenuAnimationClip) : 0.0f));
}

Routine NotificationUI::closeAfterAnimation(float seconds) {
    // Scaled time would stand still in a paused game and the window would never go away.
    co_await waitRealSeconds(seconds);
    resumeUnlessHeld(world()); // another window may still need the world stopped
    world().destroy(gameObject());
}

NotificationUI* showNotEnoughCoin(World& world, const TemplateRef& notice, Transform* parent) {
    NotificationUI* window = showNotice(world, notice, parent, kNotEnoughCoin, kNotificationTitle);
    // Offered after showNotice() because onCreate() hides the store button and would undo an
    // earlier offer.
    if (window) window->offerCoinStore();
    return window;
}

NotificationUI* showNotice(World& world, const TemplateRef& notice, Transform* parent,
                           const std::string& body, const std::string& title) {
    GameObject* made = world.instantiate(notice.name, parent);
    if (!made) return nullptr;
    NotificationUI* window = made->getComponent<NotificationUI>();
    if (!window) {
        world.log().error("The notice template '" + notice.name + "' has no NotificationUI on its root");
        // The copy was already made, so it is removed here; otherwise a useless object would stay
        // under the parent.
        world.destroy(*made);
        return nullptr;
    }
    window->showNotification(body, title);
    made->setActive(true);
    return window;
}

} // namespace sw
