/*
 * Runs one pack line of the coin store. CoinStoreUI hands it a pack through setIAPItem(), which
 * keeps a copy, and a press of the buy button later credits the wallet from that copy and
 * refreshes the coin label.
 */
#include "game/ui/iap_item_ui.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/save/coin_so.h"
#include "game/ui/coin_ui.h"

namespace sw {

void IAPItemUI::describe(TypeBuilder<IAPItemUI>& t) {
    t.field("icon", &IAPItemUI::icon)
        .field("itemReward", &IAPItemUI::itemReward)
        .field("itemPrice", &IAPItemUI::itemPrice)
        .field("buyButton", &IAPItemUI::buyButton)
        .field("coinSo", &IAPItemUI::coinSo)
        .field("coinUI", &IAPItemUI::coinUI)
        .field("_itemDetail", &IAPItemUI::_itemDetail)
        .operation("Buy", &IAPItemUI::buy);
}

void IAPItemUI::setIAPItem(const IAPItemDetail& data) {
    _itemDetail = data;
    if (Image* i = icon.get()) i->sprite = data.icon;
    if (Text* t = itemReward.get()) t->setText(shortestNumberText(data.itemReward));
    if (Text* t = itemPrice.get()) t->setText("$ " + shortestNumberText(data.itemPrice));
}

void IAPItemUI::onFirstFrame() {
    // A line made from a template cannot name the scene's label: the store's own is taken.
    if (!coinUI.get()) coinUI.reset(world().findObjectOfType<CoinUI>());
    if (UIButton* b = buyButton.get()) b->setButtonAction(*this, &IAPItemUI::buy);
}

// Every press credits the pack again; nothing here limits repeats.
void IAPItemUI::buy() {
    world().log().info("You will get " + shortestNumberText(_itemDetail.itemReward) + " Coins \nFor " +
                       shortestNumberText(_itemDetail.itemPrice) + "Dollar");
    const float reward = _itemDetail.itemReward;
    // Written as a negated >= so that NaN, which fails every comparison, is caught too; reward < 0
    // would let it through.
    if (!(reward >= 0))
        world().log().warning("IAPItemUI '" + _itemDetail.name +
                              "': a reward that is not a number or below 0 grants nothing");
    // Fractions are dropped: a reward of 2.5 adds 2 coins.
    if (coinSo) coinSo->addCoin(coinsForReward(reward));
    // Comes after addCoin because the label rereads the saved total.
    if (CoinUI* label = coinUI.get()) label->updateCoinTxt();
}

} // namespace sw
