/*
 * Shows the run's collected coins when the wallet changes: onEnable starts listening and hides the
 * label, and updateCoin reveals it, writes the count and plays the colour tween.
 */
#include "game/hud/show_coin.h"

#include <string>

#include "engine/anim/animation_system.h"
#include "engine/anim/object_tweens.h"
#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "game/save/coin_so.h"

namespace sw {

void ShowCoin::describe(TypeBuilder<ShowCoin>& t) {
    t.field("coinSo", &ShowCoin::coinSo)
        .field("text", &ShowCoin::text)
        .field("tweenSettings", &ShowCoin::tweenSettings);
}

void ShowCoin::onLoaded() {
    if (!text) text.reset(gameObject().getComponent<Text>());
}

void ShowCoin::onEnable() {
    if (coinSo) listen(coinSo->onCoinChanged, &ShowCoin::updateCoin);
    if (Text* label = text.get()) label->setEnabled(false);
}

void ShowCoin::updateCoin(int) {
    Text* label = text.get();
    if (!label || !coinSo) return;
    label->setEnabled(true);
    label->setText(std::to_string(coinSo->currentCoinCollectedCount()));
    // Stopped first so that two of these tweens do not write the label's colour at once when coins
    // arrive in quick succession.
    if (tween_.isAlive()) tween_.stop();
    tween_ = tweens(world()).play(tweenColor(*label, tweenSettings));
}

} // namespace sw
