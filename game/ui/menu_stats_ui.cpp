/*
 * Fills the main menu's numbers each time the component is enabled, then keeps the coin figures
 * current through the wallet's change event. Both paths go through coinChanged(), so the total and
 * the next-boat line are always worked out from the same number.
 */
#include "game/ui/menu_stats_ui.h"

#include <climits>
#include <string>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/key_manager.h"
#include "game/data/shop_elements_so.h"
#include "game/save/coin_so.h"
#include "game/save/save_data.h"

namespace sw {

void MenuStatsUI::describe(TypeBuilder<MenuStatsUI>& t) {
    t.field("coinSo", &MenuStatsUI::coinSo)
        .field("shopElementsSo", &MenuStatsUI::shopElementsSo)
        .field("coinText", &MenuStatsUI::coinText)
        .field("bestText", &MenuStatsUI::bestText)
        .field("nextBoatText", &MenuStatsUI::nextBoatText);
}

void MenuStatsUI::onEnable() {
    if (coinSo) listen(coinSo->onCoinChanged, &MenuStatsUI::coinChanged);
    const int best = SaveData::getInt(world(), KeyManager::BestDistance, 0);
    if (Text* t = bestText.get()) {
        t->setText("Best " + std::to_string(best) + " m");
        t->gameObject().setActive(best > 0);
    }
    // Shows the saved total at once, without waiting for the wallet's next change.
    coinChanged(SaveData::getInt(world(), KeyManager::TotalCoin, 0));
}

void MenuStatsUI::coinChanged(int total) {
    if (Text* t = coinText.get()) t->setText(std::to_string(total));
    const int missing = coinsToNextBoat(total);
    if (Text* t = nextBoatText.get()) {
        t->setText("Next boat in " + std::to_string(missing) + (missing == 1 ? " coin" : " coins"));
        t->gameObject().setActive(missing > 0);
    }
}

int MenuStatsUI::coinsToNextBoat(int total) const {
    if (!shopElementsSo) return 0;
    // INT_MAX stands for no boat left to buy.
    int cheapest = INT_MAX;
    for (const BoatDetail& boat : shopElementsSo->BoatDetailList()) {
        const std::string_view key = boat.getBoatKey();
        if (key == KeyManager::DefaultBoat) continue; // the starting boat is free
        if (SaveData::getBool(world(), KeyManager::boatBoughtKey(key), false)) continue;
        if (boat.boatPrice < cheapest) cheapest = boat.boatPrice;
    }
    // With 120 coins and unowned boats at 500 and 300, the cheapest is 300 and the result is 180.
    // At 300 coins or more it is 0, which hides the line.
    return cheapest == INT_MAX || cheapest <= total ? 0 : cheapest - total;
}

} // namespace sw
