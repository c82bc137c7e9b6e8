// One pack line of the coin store: its icon, reward and price, and a buy button that credits the
// pack's coins on every press (the store sells nothing for money; the press is the purchase).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "game/flow/ui_button.h"
#include "game/ui/iap_item_list_so.h"

namespace sw {

class CoinSo;
class CoinUI;

class IAPItemUI : public Component {
public:
    static void describe(TypeBuilder<IAPItemUI>& t);

    Handle<Image> icon;
    Handle<Text> itemReward;
    Handle<Text> itemPrice;
    Handle<UIButton> buyButton;
    CoinSo* coinSo = nullptr;
    Handle<CoinUI> coinUI; // kept for the data files: the label follows the wallet itself
    IAPItemDetail _itemDetail;

    // Shows a pack: icon, reward in its shortest form, "$ " and the price.
    void setIAPItem(const IAPItemDetail& data);
    void onFirstFrame() override;
    // The buy action: the purchase line in the log, the coins, the label.
    void buy();
};

} // namespace sw
