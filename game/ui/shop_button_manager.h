// The boat shop's prices, buttons and purchase rules for the boat on show.
//
// Buttons: buy boat (not "Boat_1", not owned), buy music (boat owned, music not), the bundle offer
// (shown while the boat is not owned) and select (owned and not selected). What is owned shows
// "Owned" in place of its buy button; a buy button the player cannot afford yet looks disabled
// (it still answers, with the notice and its way to the coin store). Three bars show what the boat
// changes: speed, turning and recovery, against the best of the catalogue. A purchase selects the
// boat; the selected music changes only to a boat whose music is owned. Too few coins opens the
// notice "Not Enough Coin".
//
// Each purchase looks at the save store again when it acts (a second press that slipped through
// finds the boat owned and charges nothing), and its charge, grant and selection reach the save
// file in one write, so a crash never keeps the coins without the boat.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/data/describe.h"
#include "engine/ui/graphic.h"
#include "game/flow/ui_button.h"

namespace sw {

class CoinSo;
class CoinUI;
class ShopElementsSO;
struct BoatDetail;

class ShopButtonManager : public Component {
public:
    static void describe(TypeBuilder<ShopButtonManager>& t);

    Handle<UIButton> bundleBtn;
    Handle<UIButton> boatBuyBtn;
    Handle<UIButton> musicBuyBtn;
    Handle<UIButton> boatSelectBtn;
    CoinSo* coinSo = nullptr;
    Handle<CoinUI> coinUI;
    Handle<GameObject> boatSelectionIndicator; // shown while the boat on show is the selected one
    Handle<GameObject> bundleSection;          // the bundle offer
    Handle<Text> boatPriceTxt;
    Handle<Text> musicPriceTxt;
    Handle<Text> bundlePriceTxt;
    TemplateRef notificationTemplate;
    Handle<GameObject> notificationParent;
    Handle<GameObject> boatOwnedLabel;  // shown in place of the boat's buy button once owned
    Handle<GameObject> musicOwnedLabel; // likewise for the music
    ShopElementsSO* shopElementsSo = nullptr;
    Handle<Image> speedBar; // filled images
    Handle<Image> turningBar;
    Handle<Image> recoveryBar;

    void onFirstFrame() override;

    // Shows the prices and button states of a boat and remembers it as the boat on show.
    void setShopButtonsState(const BoatDetail& detail);
    void buyBoatAction();
    void buyMusicAction();
    void buyBundleAction();
    void boatSelectAction();

    const BoatDetail* boatOnShow() const { return _boatDetail; }

private:
    void updateBoatBuyButton(const std::string& key);
    void updateMusicBuyButton(const std::string& key);
    void updateSelectionState(const std::string& key);
    // Stores the selection of the boat on show (and its music when owned), without the buttons.
    void storeSelection(const std::string& key);
    // Charges `price` and runs `grant` inside one save write; false (and the notice) when the
    // wallet refuses.
    template <class Grant>
    bool purchase(std::int32_t price, Grant grant);
    void afterPurchase(const std::string& key);
    void showNotEnoughCoin();
    void showStats(const BoatDetail& detail);
    void tintForPrice(const Handle<UIButton>& button, std::int32_t price);

    const BoatDetail* _boatDetail = nullptr;
};

} // namespace sw
