// Placed on the game-over screen: each time it is enabled it stops all music and sound effects,
// freezes every enemy (the behaviour of each hazard that hurts on contact is disabled; a copy given
// back to its pool is enabled again there), then plays the game-over sound. Nothing restarts the
// music after a revive.
#pragma once

#include "engine/core/component.h"
#include "game/data/game_enums.h"

namespace sw {

class GameOverSoundPauseAllPlay : public Component {
public:
    static void describe(TypeBuilder<GameOverSoundPauseAllPlay>& t);
    GameAudiosSounds gameOverSound = GameAudiosSounds::OnDeathSound;
    void onEnable() override;
};

} // namespace sw
