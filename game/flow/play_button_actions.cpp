#include "game/flow/play_button_actions.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/key_manager.h"
#include "game/save/save_data.h"

namespace sw {

void PlayButtonActions::onCreate() {
    if (UIButton* button = playButton.get()) button->setButtonAction([this] { playButtonAction(); });
}

void PlayButtonActions::playButtonAction() {
    SaveData::setBool(world(), "ReviveUsed", false);
    world().loadScene("DayMode", LoadMode::Single);
}

void PlayButtonActions::describe(TypeBuilder<PlayButtonActions>& t) {
    t.field("playButton", &PlayButtonActions::playButton)
        .operation("PlayButtonAction", &PlayButtonActions::playButtonAction);
}

} // namespace sw
