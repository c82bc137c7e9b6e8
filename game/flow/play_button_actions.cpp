/*
 * Starts a run from the menu in two steps. Each button action first marks the daily-sea asset as
 * ordinary or daily, which is how the choice reaches the next scene, and then calls
 * startCleanRun() to reset the run's state and load the sea.
 */
#include "game/flow/play_button_actions.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/combat/health_so.h"
#include "game/data/daily_sea_so.h"
#include "game/data/key_manager.h"
#include "game/data/star_point_so.h"
#include "game/save/coin_so.h"
#include "game/save/save_data.h"

namespace sw {

// The resets come before the load so that the new scene begins with fresh values. Null assets are
// skipped. Clearing ReviveUsed is what lets the game-over screen offer a revive again.
void startCleanRun(World& world, HealthSo* healthSo, StarPointSo* starPointSo, CoinSo* coinSo) {
    if (healthSo) healthSo->resetHealth();
    if (starPointSo) starPointSo->resetPointsAndKills();
    if (coinSo) coinSo->resetCurrentCoinCollected();
    SaveData::setBool(world, KeyManager::ReviveUsed, false);
    world.loadScene("DayMode", LoadMode::Single);
}

void PlayButtonActions::onCreate() {
    if (UIButton* button = playButton.get())
        button->setButtonAction(*this, &PlayButtonActions::playButtonAction);
    if (UIButton* button = dailyButton.get())
        button->setButtonAction(*this, &PlayButtonActions::dailyButtonAction);
}

void PlayButtonActions::playButtonAction() {
    // Clears the mark a previous daily run may have left; otherwise DailySeaSeed would seed this
    // ordinary sea from the stored day.
    if (dailySea) dailySea->isDailyRun = false;
    startCleanRun(world(), healthSo, starPointSo, coinSo);
}

void PlayButtonActions::dailyButtonAction() {
    const Today* today = world().services().get<Today>();
    // Tested before anything is changed, so a missing or malformed day leaves the asset and the
    // last run's values as they were.
    if (!today || !DailySeaSo::isDay(today->day)) {
        world().log().warning("PlayButtonActions: no date for today, so there is no daily sea");
        return;
    }
    if (dailySea) {
        dailySea->isDailyRun = true;
        dailySea->day = today->day;
    }
    startCleanRun(world(), healthSo, starPointSo, coinSo);
}

void PlayButtonActions::describe(TypeBuilder<PlayButtonActions>& t) {
    t.field("playButton", &PlayButtonActions::playButton)
        .field("healthSo", &PlayButtonActions::healthSo)
        .field("starPointSo", &PlayButtonActions::starPointSo)
        .field("coinSo", &PlayButtonActions::coinSo)
        .field("dailyButton", &PlayButtonActions::dailyButton)
        .field("dailySea", &PlayButtonActions::dailySea)
        .operation("PlayButtonAction", &PlayButtonActions::playButtonAction)
        .operation("DailyButtonAction", &PlayButtonActions::dailyButtonAction);
}

} // namespace sw
