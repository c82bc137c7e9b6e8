/*
 * Reads the save store to decide which of three states the wheel on show has (selected, owned, for
 * sale) and sets the two buttons to match. showSteering binds the wheel's key, and for a sale its
 * price, into the button's action, so buy and select need no record of the current wheel. After a
 * change both call ownershipChanged, which lets the screen redraw whatever else depends on the
 * save data.
 */
#include "game/ui/steering_shop.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/key_manager.h"
#include "game/data/steering_elements_so.h"
#include "game/flow/ui_button.h"
#include "game/save/coin_so.h"
#include "game/save/save_data.h"
#include "game/ui/buy_btn.h"
#include "game/ui/coin_ui.h"
#include "game/ui/notification_ui.h"
#include "game/ui/select_btn.h"

namespace sw {

UIButton* SteeringShop::buyButton() const {
    BuyBtn* b = buyBtn.get();
    return b ? b->gameObject().getComponent<UIButton>() : nullptr;
}

UIButton* SteeringShop::selectButton() const {
    SelectBtn* s = selectBtn.get();
    return s ? s->gameObject().getComponent<UIButton>() : nullptr;
}

void SteeringShop::showSteering(const SteeringDetail& detail) {
    const std::string key(detail.getSteeringKey());
    const bool bought = SaveData::getBool(world(), KeyManager::steeringBoughtKey(key), false);
    const std::string selected =
        SaveData::getString(world(), KeyManager::SteeringSelected, KeyManager::DefaultSteering);
    BuyBtn* buyLabel = buyBtn.get();
    SelectBtn* selectLabel = selectBtn.get();
    // Selection is tested before ownership: the default wheel can be selected without a bought
    // flag and must not show a price.
    if (selected == key) {
        if (buyLabel) buyLabel->gameObject().setActive(false);
        if (selectLabel) {
            selectLabel->gameObject().setActive(true);
            selectLabel->setButton(SelectBtn::kSelected);
        }
        // Pressing "Selected" does nothing: select() finds the wheel selected already.
        if (UIButton* b = selectButton()) b->setButtonAction(*this, &SteeringShop::select, key);
    } else if (bought) {
        showOwned(key);
    } else {
        if (buyLabel) {
            buyLabel->gameObject().setActive(true);
            buyLabel->setButton(detail.price);
            // Only the look depends on this comparison: with a price of 500, 499 coins count as
            // too few and 500 as enough. The charge itself is decided in buy.
            if (UIButton* b = buyButton())
                if (Button* raw = b->button.get())
                    showAffordable(*raw, SaveData::getInt(world(), KeyManager::TotalCoin, 0) >= detail.price);
        }
        if (selectLabel) selectLabel->gameObject().setActive(false);
        const std::int32_t price = detail.price;
        if (UIButton* b = buyButton()) b->setButtonAction(*this, &SteeringShop::buy, key, price);
    }
}

void SteeringShop::showOwned(const std::string& key) {
    if (BuyBtn* b = buyBtn.get()) b->gameObject().setActive(false);
    if (SelectBtn* s = selectBtn.get()) {
        s->gameObject().setActive(true);
        s->setButton(SelectBtn::kSelect);
    }
    if (UIButton* b = selectButton()) b->setButtonAction(*this, &SteeringShop::select, key);
}

void SteeringShop::buy(const std::string& key, std::int32_t price) {
    const std::string bought = KeyManager::steeringBoughtKey(key);
    if (SaveData::getBool(world(), bought, false)) return showOwned(key); // already owned: nothing to charge
    bool paid = false;
    {
        // The inner block ends the batch before the notice or the labels are handled; paid is
        // declared outside it so that the result outlives the batch.
        const SaveBatch batch = SaveData::batch(world());
        // A missing coinSo counts as not paid, so no flag is set and the notice appears.
        paid = coinSo && coinSo->subtractCoin(price);
        if (paid) SaveData::setBool(world(), bought, true);
    }
    if (!paid) {
        showNotEnoughCoin(world(), notificationTemplate, &transform());
        return;
    }
    if (CoinUI* label = coinUI.get()) label->updateCoinTxt();
    showOwned(key);
    ownershipChanged();
}

void SteeringShop::select(const std::string& key) {
    // Pressing again on the selected wheel stops here, without another save write or screen
    // refresh.
    if (SaveData::getString(world(), KeyManager::SteeringSelected, KeyManager::DefaultSteering) == key)
        return;
    SaveData::setString(world(), KeyManager::SteeringSelected, key);
    if (SelectBtn* s = selectBtn.get()) s->setButton(SelectBtn::kSelected);
    ownershipChanged();
}

} // namespace sw
