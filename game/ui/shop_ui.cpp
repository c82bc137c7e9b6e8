/*
 * Connects the shop screen's buttons to their actions and opens the carousel on its first boat.
 * The opening has two triggers, the carousel's initialized event and the boat shop button, and
 * both end in openBoatShop. Coin changes go through coinSo, after which the label is asked to
 * update itself; this class keeps no total of its own.
 */
#include "game/ui/shop_ui.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/save/coin_so.h"
#include "game/ui/coin_ui.h"
#include "game/ui/notification_ui.h"
#include "game/ui/simple_scroll.h"

namespace sw {

void ShopUI::describe(TypeBuilder<ShopUI>& t) {
    t.field("homeButton", &ShopUI::homeButton)
        .field("boatShopButton", &ShopUI::boatShopButton)
        .field("getMoneyButton", &ShopUI::getMoneyButton)
        .field("lossMoneyButton", &ShopUI::lossMoneyButton)
        .field("boatCloseButton", &ShopUI::boatCloseButton)
        .field("infoButton", &ShopUI::infoButton)
        .field("boatShopScroll", &ShopUI::boatShopScroll)
        .field("coinUI", &ShopUI::coinUI)
        .field("coinSo", &ShopUI::coinSo)
        .field("notificationTemplate", &ShopUI::notificationTemplate)
        .operation("OpenBoatShop", &ShopUI::openBoatShop);
}

void ShopUI::onEnable() {
    // Before any first frame, so the carousel's start-up (on its first frame) always finds us.
    if (SimpleScroll* scroll = boatShopScroll.get())
        listen(scroll->OnShopScrollInitialized, &ShopUI::openBoatShop);
}

void ShopUI::onFirstFrame() {
    for (const Handle<UIButton>* b : {&homeButton, &boatCloseButton})
        if (UIButton* button = b->get()) button->setButtonAction(*this, &ShopUI::goHome);
    if (UIButton* b = infoButton.get()) b->setButtonAction(*this, &ShopUI::showInfo);
    if (UIButton* b = boatShopButton.get()) b->setButtonAction(*this, &ShopUI::openBoatShop);
    // The amount is bound to the button, and its sign tells changeCoins whether to add or take.
    if (UIButton* b = getMoneyButton.get()) b->setButtonAction(*this, &ShopUI::changeCoins, 1000);
    if (UIButton* b = lossMoneyButton.get()) b->setButtonAction(*this, &ShopUI::changeCoins, -500);
    // Brings the label up to date before any button has been pressed.
    refreshCoins();
}

void ShopUI::showInfo() {
    showNotice(world(), notificationTemplate, &transform(), kInfoText, kNotificationTitle);
}

void ShopUI::changeCoins(int amount) {
    if (coinSo) {
        // subtractCoin is given a positive amount, so -500 becomes a withdrawal of 500. Its result
        // is not used: a refusal opens no notice, and the label is refreshed either way.
        if (amount > 0)
            coinSo->addCoin(amount);
        else
            coinSo->subtractCoin(-amount);
    }
    refreshCoins();
}

void ShopUI::openBoatShop() {
    if (UIButton* b = boatShopButton.get())
        if (Button* raw = b->button.get()) raw->setInteractable(false);
    // Goes to entry 0 on each call, whichever boat was on show before.
    if (SimpleScroll* scroll = boatShopScroll.get()) scroll->openBoatDetail(0);
}

void ShopUI::goHome() {
    world().loadScene("MainMenu", LoadMode::Single);
}

void ShopUI::refreshCoins() {
    if (CoinUI* label = coinUI.get()) label->updateCoinTxt();
}

} // namespace sw
