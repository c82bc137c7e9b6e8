/*
 * Writes the kill count to a label: onEnable reads it once and then listens for changes, and
 * updateKillCount shows each new value and starts a font pulse. tween_ keeps the running pulse
 * between calls, so the next one can complete it first.
 */
#include "game/hud/kill_count_ui_show.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "game/data/star_point_so.h"
#include "game/hud/label_pulse.h"

namespace sw {

void KillCountUIShow::describe(TypeBuilder<KillCountUIShow>& t) {
    t.field("starPointSo", &KillCountUIShow::starPointSo)
        .field("killCountText", &KillCountUIShow::killCountText)
        .field("tweenSettings", &KillCountUIShow::tweenSettings)
        .field("fontIncrease", &KillCountUIShow::fontIncrease);
}

void KillCountUIShow::onLoaded() {
    if (!killCountText) killCountText.reset(gameObject().getComponent<Text>());
}

void KillCountUIShow::onEnable() {
    // Shown again after a revive or any re-show: the run's count, not a fresh 0.
    if (Text* label = killCountText.get())
        label->setText(starPointSo ? std::to_string(starPointSo->killCount()) : "0");
    if (starPointSo) listen(starPointSo->onKillCurrentKillCountChange, &KillCountUIShow::updateKillCount);
}

void KillCountUIShow::updateKillCount(int count) {
    Text* label = killCountText.get();
    if (!label) return;
    label->setText(std::to_string(count));
    // With a base size of 40 and an increase of 10, a pulse begun at 47 would head for 57;
    // completing the old one first returns the label to 40.
    pulseFontSize(world(), *label, tween_, tweenSettings, fontIncrease);
}

} // namespace sw
