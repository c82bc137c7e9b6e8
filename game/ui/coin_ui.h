// The coin label shared by the shops and the coin store: shows the saved coin total and, when it
// has a button, opens the coin store. It reads the save store directly and does not follow the
// wallet's events: it shows a new total when updateCoinTxt() is called (after every purchase).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "game/flow/ui_button.h"

namespace sw {

template <class T>
class TypeBuilder;

class CoinUI : public Component {
public:
    static void describe(TypeBuilder<CoinUI>& t);
    static constexpr const char* kCoinStoreScene = "CoinShopUI";

    void onCreate() override;
    void onFirstFrame() override;

    // Writes the integer under "TotalCoin" (0 when missing) in decimal into the label.
    void updateCoinTxt();

    Handle<Text> coinTxt;
    // Optional: loads the coin store when pressed.
    Handle<UIButton> openCoinStore;

private:
    void openStore();
};

} // namespace sw
