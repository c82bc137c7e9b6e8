// The main menu's numbers: the coin total (following the wallet), the best distance, and "Next
// boat in N coins" while the cheapest boat not yet owned is out of reach (hidden once it is
// affordable or every boat is owned).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace sw {

class CoinSo;
class ShopElementsSO;

class MenuStatsUI : public Component {
public:
    static void describe(TypeBuilder<MenuStatsUI>& t);

    CoinSo* coinSo = nullptr;
    ShopElementsSO* shopElementsSo = nullptr;
    Handle<Text> coinText;
    Handle<Text> bestText;
    Handle<Text> nextBoatText;

    void onEnable() override;
    // Coins still missing for the cheapest boat not owned; 0 when it is affordable or none is left.
    int coinsToNextBoat(int total) const;

private:
    void coinChanged(int total);
};

} // namespace sw
