/*
 * Keeps a label in step with the run's coins, using the wallet's change event only as a signal:
 * the number shown is read from the wallet itself.
 */
#include "game/hud/coin_count_ui_show.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "game/hud/label_pulse.h"
#include "game/save/coin_so.h"

namespace sw {

void CoinCountUIShow::describe(TypeBuilder<CoinCountUIShow>& t) {
    t.field("coinSo", &CoinCountUIShow::coinSo)
        .field("coinCountText", &CoinCountUIShow::coinCountText)
        .field("tweenSettings", &CoinCountUIShow::tweenSettings)
        .field("fontIncrease", &CoinCountUIShow::fontIncrease);
}

void CoinCountUIShow::onLoaded() {
    if (!coinCountText) coinCountText.reset(gameObject().getComponent<Text>());
}

void CoinCountUIShow::onEnable() {
    // Set before the wallet check, so the label reads 0 even with no wallet.
    if (Text* label = coinCountText.get()) label->setText("0");
    if (!coinSo) return;
    listen(coinSo->onCoinChanged, &CoinCountUIShow::updateCoinCount);
    // Shows coins already collected without waiting for a change; the 0 is a filler that the
    // method ignores.
    updateCoinCount(0);
}

void CoinCountUIShow::updateCoinCount(int) {
    Text* label = coinCountText.get();
    if (!label || !coinSo) return;
    label->setText(std::to_string(coinSo->currentCoinCollectedCount()));
    pulseFontSize(world(), *label, tween_, tweenSettings, fontIncrease);
}

} // namespace sw
