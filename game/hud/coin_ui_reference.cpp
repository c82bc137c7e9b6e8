/*
 * Ties a label to the wallet's total: one read on the first frame gives the starting value and the
 * change event gives the later ones, both written by onCoinChanged.
 */
#include "game/hud/coin_ui_reference.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "game/save/coin_so.h"

namespace sw {

void CoinUIReference::describe(TypeBuilder<CoinUIReference>& t) {
    t.field("coinSo", &CoinUIReference::coinSo)
        .field("text", &CoinUIReference::text)
        .operation("OnCoinChanged", &CoinUIReference::onCoinChanged);
}

void CoinUIReference::onLoaded() {
    if (!text) text.reset(gameObject().getComponentInChildren<Text>(true));
}

void CoinUIReference::onEnable() {
    if (coinSo) listen(coinSo->onCoinChanged, &CoinUIReference::onCoinChanged);
}

void CoinUIReference::onFirstFrame() {
    // Without this read the label would keep its earlier text until the wallet next changed.
    if (coinSo) onCoinChanged(coinSo->readCoin());
}

void CoinUIReference::onCoinChanged(int coin) {
    if (Text* label = text.get()) label->setText(std::to_string(coin));
}

} // namespace sw
