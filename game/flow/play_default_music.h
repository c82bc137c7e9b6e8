// Plays the menu music when enabled, after stopping whatever music was playing.
#pragma once

#include "engine/core/component.h"
#include "game/data/game_enums.h"

namespace sw {

class PlayDefaultMusic : public Component {
public:
    static void describe(TypeBuilder<PlayDefaultMusic>& t);
    void onEnable() override;

    GameAudiosMusic music = GameAudiosMusic::DefaultBGMusic;
};

} // namespace sw
