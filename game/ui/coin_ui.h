// The coin label shared by the shops and the coin store: shows the saved coin total and, when it
// has a button, opens the coin store. It follows the wallet: every change of the total (a
// purchase, a reward, a test button) shows at once, and no screen has to refresh it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "game/flow/ui_button.h"

namespace sw {

template <class T>
class TypeBuilder;
class CoinSo;

class CoinUI : public Component {
public:
    static void describe(TypeBuilder<CoinUI>& t);
    static constexpr const char* kCoinStoreScene = "CoinShopUI";

    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;

    // Writes the integer under "TotalCoin" (0 when missing) in decimal into the label.
    void updateCoinTxt();

    Handle<Text> coinTxt;
    CoinSo* coinSo = nullptr; // the wallet it follows
    // Optional: loads the coin store when pressed.
    Handle<UIButton> openCoinStore;

private:
    void openStore();
    void showTotal(int total);
};

} // namespace sw
