/*
 * Silences the audio, disables the enemies and plays the closing sound, all within onEnable.
 * Without an audio manager the enemies are still disabled.
 */
#include "game/flow/game_over_sound_pause_all_play.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/combat/damage.h"

namespace sw {

void GameOverSoundPauseAllPlay::describe(TypeBuilder<GameOverSoundPauseAllPlay>& t) {
    t.field("gameOverSound", &GameOverSoundPauseAllPlay::gameOverSound);
}

void GameOverSoundPauseAllPlay::onEnable() {
    auto* audio = world().services().get<AudioManager>();
    if (audio) {
        audio->stopAllMusic();
        audio->stopAllSounds();
    }
    // Enemy boats, submarines and big boats all build on Damage.
    for (Damage* enemy : world().findObjectsOfType<Damage>())
        enemy->setEnabled(false);
    // Must come after stopAllSounds, which would otherwise cut this sound off too.
    if (audio) audio->playSound(nameOf(gameOverSound));
}

} // namespace sw
