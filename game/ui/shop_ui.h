// The boat shop scene's own buttons: home (back to the main menu), the info notice, opening the
// boat detail on the first boat once the carousel has started, and two test buttons that add or
// take coins. It subscribes to the carousel's start-up event when created, so it cannot miss it.
#pragma once

#include "engine/core/component.h"
#include "engine/data/describe.h"
#include "game/flow/ui_button.h"

namespace sw {

class CoinSo;
class CoinUI;
class SimpleScroll;

class ShopUI : public Component {
public:
    static void describe(TypeBuilder<ShopUI>& t);
    static constexpr const char* kInfoText = "Each boat has a unique background music which can be unlocked "
                                             "with some extra coins. Or you can buy both as a bundle.";

    Handle<UIButton> homeButton;
    Handle<UIButton> boatShopButton;
    Handle<UIButton> getMoneyButton;  // test button: +1000 coins
    Handle<UIButton> lossMoneyButton; // test button: -500 coins
    Handle<UIButton> boatCloseButton;
    Handle<UIButton> infoButton;
    Handle<SimpleScroll> boatShopScroll;
    Handle<CoinUI> coinUI;
    CoinSo* coinSo = nullptr;
    TemplateRef notificationTemplate;

    void onEnable() override;
    void onFirstFrame() override;

    void openBoatShop();

private:
    void goHome();
    void showInfo();
    // The test buttons: adds a positive amount, spends a negative one (when the wallet holds it).
    void changeCoins(int amount);
    void refreshCoins();
};

} // namespace sw
