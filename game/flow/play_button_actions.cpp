#include "game/flow/play_button_actions.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/combat/health_so.h"
#include "game/data/key_manager.h"
#include "game/data/star_point_so.h"
#include "game/save/coin_so.h"
#include "game/save/save_data.h"

namespace sw {

void PlayButtonActions::onCreate() {
    if (UIButton* button = playButton.get())
        button->setButtonAction(*this, &PlayButtonActions::playButtonAction);
}

void PlayButtonActions::playButtonAction() {
    startRun(world(), healthSo, starPointSo, coinSo);
}

void PlayButtonActions::startRun(World& world, HealthSo* health, StarPointSo* stars, CoinSo* coins) {
    if (health) health->resetHealth();
    if (stars) stars->resetPointsAndKills();
    if (coins) coins->resetCurrentCoinCollected();
    SaveData::setBool(world, KeyManager::ReviveUsed, false);
    world.loadScene("DayMode", LoadMode::Single);
}

void PlayButtonActions::describe(TypeBuilder<PlayButtonActions>& t) {
    t.field("playButton", &PlayButtonActions::playButton)
        .field("healthSo", &PlayButtonActions::healthSo)
        .field("starPointSo", &PlayButtonActions::starPointSo)
        .field("coinSo", &PlayButtonActions::coinSo)
        .operation("PlayButtonAction", &PlayButtonActions::playButtonAction);
}

} // namespace sw
