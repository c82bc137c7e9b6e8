/*
 * Writes the wallet's count for the current run into a label on enable, and does nothing when the
 * label or the wallet is missing.
 */
#include "game/hud/coin_ui_collected_reference.h"

#include <string>

#include "engine/data/registry.h"
#include "game/save/coin_so.h"

namespace sw {

void CoinUICollectedReference::describe(TypeBuilder<CoinUICollectedReference>& t) {
    t.field("coinSo", &CoinUICollectedReference::coinSo).field("text", &CoinUICollectedReference::text);
}

void CoinUICollectedReference::onEnable() {
    if (Text* label = text.get(); label && coinSo)
        label->setText(std::to_string(coinSo->currentCoinCollectedCount()));
}

} // namespace sw
