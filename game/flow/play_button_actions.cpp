#include "game/flow/play_button_actions.h"

#include "engine/core/world.h"
#include "game/data/key_manager.h"
#include "game/save/save_data.h"

namespace sw {

void PlayButtonActions::onCreate() {
    if (UIButton* button = playButton.get()) button->setButtonAction([this] { playButtonAction(); });
}

void PlayButtonActions::playButtonAction() {
    SaveData::setBool("ReviveUsed", false);
    world().loadScene("DayMode", LoadMode::Single);
}

} // namespace sw
