/*
 * Turns the saved ownership, selection and coin total into button states for one boat, and carries
 * out its purchases. setShopButtonsState must come first: it stores the boat on show, and until
 * then the buy and select actions return without effect. Each buy action checks ownership in the
 * save store, runs purchase with a lambda that writes what was bought, and ends in afterPurchase,
 * which redraws from the store. No ownership is cached here, so the save store stays the single
 * source for both the rules and the display.
 */
#include "game/ui/shop_button_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/key_manager.h"
#include "game/data/shop_elements_so.h"
#include "game/save/coin_so.h"
#include "game/save/save_data.h"
#include "game/ui/buy_btn.h"
#include "game/ui/coin_ui.h"
#include "game/ui/notification_ui.h"

namespace sw {

namespace {

// Interactability belongs to the inner Button, while visibility is switched on the UIButton's
// object; if either handle is empty, nothing happens.
void setInteractable(const Handle<UIButton>& button, bool interactable) {
    if (UIButton* b = button.get())
        if (Button* raw = b->button.get()) raw->setInteractable(interactable);
}

void setShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

void setShown(const Handle<UIButton>& button, bool shown) {
    if (UIButton* b = button.get()) b->gameObject().setActive(shown);
}

void setNumber(const Handle<Text>& label, std::int32_t value) {
    if (Text* t = label.get()) t->setText(std::to_string(value));
}

} // namespace

void ShopButtonManager::describe(TypeBuilder<ShopButtonManager>& t) {
    t.field("bundleBtn", &ShopButtonManager::bundleBtn)
        .field("boatBuyBtn", &ShopButtonManager::boatBuyBtn)
        .field("musicBuyBtn", &ShopButtonManager::musicBuyBtn)
        .field("boatSelectBtn", &ShopButtonManager::boatSelectBtn)
        .field("coinSo", &ShopButtonManager::coinSo)
        .field("coinUI", &ShopButtonManager::coinUI)
        .field("boatSelectionIndicator", &ShopButtonManager::boatSelectionIndicator)
        .field("bundleSection", &ShopButtonManager::bundleSection)
        .field("boatPriceTxt", &ShopButtonManager::boatPriceTxt)
        .field("musicPriceTxt", &ShopButtonManager::musicPriceTxt)
        .field("bundlePriceTxt", &ShopButtonManager::bundlePriceTxt)
        .field("notificationTemplate", &ShopButtonManager::notificationTemplate)
        .field("notificationParent", &ShopButtonManager::notificationParent)
        .field("boatOwnedLabel", &ShopButtonManager::boatOwnedLabel)
        .field("musicOwnedLabel", &ShopButtonManager::musicOwnedLabel)
        .field("shopElementsSo", &ShopButtonManager::shopElementsSo)
        .field("speedBar", &ShopButtonManager::speedBar)
        .field("turningBar", &ShopButtonManager::turningBar)
        .field("recoveryBar", &ShopButtonManager::recoveryBar)

        .operation("BuyBoatAction", &ShopButtonManager::buyBoatAction)
        .operation("BuyMusicAction", &ShopButtonManager::buyMusicAction)
        .operation("BuyBundleAction", &ShopButtonManager::buyBundleAction)
        .operation("BoatSelectAction", &ShopButtonManager::boatSelectAction);
}

void ShopButtonManager::onFirstFrame() {
    if (UIButton* b = bundleBtn.get()) b->setButtonAction(*this, &ShopButtonManager::buyBundleAction);
    if (UIButton* b = boatBuyBtn.get()) b->setButtonAction(*this, &ShopButtonManager::buyBoatAction);
    if (UIButton* b = musicBuyBtn.get()) b->setButtonAction(*this, &ShopButtonManager::buyMusicAction);
    if (UIButton* b = boatSelectBtn.get()) b->setButtonAction(*this, &ShopButtonManager::boatSelectAction);
}

void ShopButtonManager::setShopButtonsState(const BoatDetail& detail) {
    // Only the address is kept, so the detail must outlive its time on show. It is set before the
    // updates below because they read the prices through it.
    _boatDetail = &detail;
    const std::string key(detail.getBoatKey());
    setNumber(boatPriceTxt, detail.boatPrice);
    setNumber(musicPriceTxt, detail.musicPrice);
    setNumber(bundlePriceTxt, detail.bundlePrice);
    updateBoatBuyButton(key);
    updateMusicBuyButton(key);
    updateSelectionState(key);
    showStats(detail);
    tintForPrice(bundleBtn, detail.bundlePrice);
    if (key == KeyManager::DefaultBoat) {
        setShown(bundleSection, false);
        // The starting boat and its music are free and owned from the first time they are shown.
        const SaveBatch batch = SaveData::batch(world());
        // These flags are stored although the buy buttons already treat this key as owned, because
        // updateSelectionState and storeSelection read them with no exception for the starting
        // boat.
        SaveData::setBool(world(), KeyManager::boatBoughtKey(key), true);
        SaveData::setBool(world(), KeyManager::musicBoughtKey(key), true);
    } else {
        // The bundle goes away once the boat is owned, even if its music is not; the music is then
        // sold alone.
        setShown(bundleSection, !SaveData::getBool(world(), KeyManager::boatBoughtKey(key), false));
    }
}

void ShopButtonManager::updateBoatBuyButton(const std::string& key) {
    const bool owned =
        key == KeyManager::DefaultBoat || SaveData::getBool(world(), KeyManager::boatBoughtKey(key), false);
    setInteractable(boatBuyBtn, !owned);
    setShown(boatBuyBtn, !owned);
    setShown(boatOwnedLabel, owned);
    // Repeated here and not only in setShopButtonsState, because afterPurchase comes this way with
    // a changed coin total.
    if (_boatDetail) tintForPrice(boatBuyBtn, _boatDetail->boatPrice);
}

void ShopButtonManager::updateMusicBuyButton(const std::string& key) {
    // The starting boat's music comes with it.
    const bool owned =
        key == KeyManager::DefaultBoat || SaveData::getBool(world(), KeyManager::musicBoughtKey(key), false);
    // Until the boat is owned the music button stays visible but does not answer; buyMusicAction
    // enforces the same rule.
    setInteractable(musicBuyBtn, !owned && SaveData::getBool(world(), KeyManager::boatBoughtKey(key), false));
    setShown(musicBuyBtn, !owned);
    setShown(musicOwnedLabel, owned);
    if (_boatDetail) tintForPrice(musicBuyBtn, _boatDetail->musicPrice);
}

void ShopButtonManager::tintForPrice(const Handle<UIButton>& button, std::int32_t price) {
    UIButton* b = button.get();
    Button* raw = b ? b->button.get() : nullptr;
    if (!raw) return;
    // Holding exactly the price counts as affordable, and a missing total counts as 0. Only the
    // look depends on this; whether a purchase succeeds is decided by subtractCoin.
    showAffordable(*raw, SaveData::getInt(world(), KeyManager::TotalCoin, 0) >= price);
}

void ShopButtonManager::showStats(const BoatDetail& detail) {
    // Every boat shows a little of each bar; the catalogue's best bonus fills it.
    float most[3] = {0, 0, 0};
    if (shopElementsSo)
        for (const BoatDetail& boat : shopElementsSo->BoatDetailList()) {
            // The maxima start at 0, so a bonus that no boat raises above 0 leaves 0 here, which
            // the fill formula tests before dividing.
            most[0] = std::max(most[0], boat.increasedSpeed);
            most[1] = std::max(most[1], boat.increasedRotationSpeed);
            most[2] = std::max(most[2], boat.increasedSpeedRecoverRate);
        }
    const float values[3] = {detail.increasedSpeed, detail.increasedRotationSpeed,
                             detail.increasedSpeedRecoverRate};
    // The order must match most and values, since one index walks all three arrays.
    Handle<Image>* bars[3] = {&speedBar, &turningBar, &recoveryBar};
    // A fifth of the bar is fixed and the rest is the share of the best bonus: a bonus of 1
    // against a best of 4 gives 0.2 + 0.8 * 0.25 = 0.4, no bonus gives 0.2 and the best gives 1.
    // The clamp keeps a negative value, or one above the catalogue's best, within that range.
    for (int i = 0; i < 3; ++i)
        if (Image* bar = bars[i]->get())
            bar->fillAmount =
                0.2f + 0.8f * (most[i] > 0 ? std::clamp(values[i] / most[i], 0.0f, 1.0f) : 0.0f);
}

void ShopButtonManager::updateSelectionState(const std::string& key) {
    // With nothing stored yet, the starting boat counts as selected.
    const bool selected =
        SaveData::getString(world(), KeyManager::BoatSelected, KeyManager::DefaultBoat) == key;
    setShown(boatSelectionIndicator, selected);
    setInteractable(boatSelectBtn,
                    !selected && SaveData::getBool(world(), KeyManager::boatBoughtKey(key), false));
}

// Callers hold the save batch. A purchase must write its ownership flags before calling this,
// because the music choice is made by reading the music flag.
void ShopButtonManager::storeSelection(const std::string& key) {
    SaveData::setString(world(), KeyManager::BoatSelected, key);
    // A boat whose music is not owned sails with the music selected before.
    if (SaveData::getBool(world(), KeyManager::musicBoughtKey(key), false))
        SaveData::setString(world(), KeyManager::MusicSelected, key);
}

void ShopButtonManager::boatSelectAction() {
    if (!_boatDetail) return;
    const std::string key(_boatDetail->getBoatKey());
    {
        // The boat and music choices share one batch, and the scope closes it before the buttons
        // are redrawn.
        const SaveBatch batch = SaveData::batch(world());
        storeSelection(key);
    }
    updateSelectionState(key);
}

// The charge comes first and the grant runs only if the wallet accepts it; a missing coinSo counts
// as a refusal. The lambda is called before this returns, so callers can capture their locals by
// reference.
template <class Grant>
bool ShopButtonManager::purchase(std::int32_t price, Grant grant) {
    {
        const SaveBatch batch = SaveData::batch(world());
        if (coinSo && coinSo->subtractCoin(price)) {
            grant();
            return true;
        }
    }
    // Reached after the inner scope has closed the batch, so the notice is built outside the save
    // write.
    showNotEnoughCoin();
    return false;
}

// Also called when a buy action finds nothing to sell, so that buttons still showing an older
// state are brought up to date.
void ShopButtonManager::afterPurchase(const std::string& key) {
    if (CoinUI* label = coinUI.get()) label->updateCoinTxt();
    updateBoatBuyButton(key);
    updateMusicBuyButton(key);
    updateSelectionState(key);
    setShown(bundleSection, key != KeyManager::DefaultBoat &&
                                !SaveData::getBool(world(), KeyManager::boatBoughtKey(key), false));
}

void ShopButtonManager::buyBoatAction() {
    if (!_boatDetail) return;
    const std::string key(_boatDetail->getBoatKey());
    const std::string bought = KeyManager::boatBoughtKey(key);
    if (key == KeyManager::DefaultBoat || SaveData::getBool(world(), bought, false))
        return afterPurchase(key);
    if (!purchase(_boatDetail->boatPrice, [&] {
            SaveData::setBool(world(), bought, true);
            storeSelection(key);
        }))
        return;
    afterPurchase(key);
}

void ShopButtonManager::buyMusicAction() {
    if (!_boatDetail) return;
    const std::string key(_boatDetail->getBoatKey());
    const std::string musicBought = KeyManager::musicBoughtKey(key);
    // The starting boat needs no test of its own: setShopButtonsState has stored both its flags,
    // so the music counts as owned and nothing is charged.
    if (!SaveData::getBool(world(), KeyManager::boatBoughtKey(key), false) ||
        SaveData::getBool(world(), musicBought, false))
        return afterPurchase(key);
    if (!purchase(_boatDetail->musicPrice, [&] {
            SaveData::setBool(world(), musicBought, true);
            // Buying music selects its boat too, even if another boat was selected before.
            storeSelection(key);
        }))
        return;
    afterPurchase(key);
}

void ShopButtonManager::buyBundleAction() {
    if (!_boatDetail) return;
    const std::string key(_boatDetail->getBoatKey());
    // An owned boat rules out the bundle whatever the state of its music, so the boat is not paid
    // for twice.
    if (key == KeyManager::DefaultBoat || SaveData::getBool(world(), KeyManager::boatBoughtKey(key), false))
        return afterPurchase(key);
    if (!purchase(_boatDetail->bundlePrice, [&] {
            SaveData::setBool(world(), KeyManager::boatBoughtKey(key), true);
            // Written before storeSelection, which then finds the music owned and selects it along
            // with the boat.
            SaveData::setBool(world(), KeyManager::musicBoughtKey(key), true);
            storeSelection(key);
        }))
        return;
    afterPurchase(key);
}

void ShopButtonManager::showNotEnoughCoin() {
    GameObject* parent = notificationParent.get();
    // The sw:: is needed: inside the class the plain name finds this member, which takes no
    // arguments. Without a notificationParent the notice goes under this object.
    sw::showNotEnoughCoin(world(), notificationTemplate, parent ? &parent->transform() : &transform());
}

} // namespace sw
