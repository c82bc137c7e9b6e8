/*
 * Couples a PauseHold with the audio state, so one call stops time and mutes, and the other undoes
 * both.
 */
#include "game/flow/game_pause.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/save/saved_audio_switches.h"

namespace sw {

void GamePause::pause() {
    // Repeated calls keep one hold, so one unPause() is enough.
    hold_.hold(world());
    if (auto* audio = world().services().get<AudioManager>()) audio->setSoundsMuted(true);
}

void GamePause::unPause() {
    hold_.release();
    applySavedAudioSwitches(world());
}

void GamePause::describe(TypeBuilder<GamePause>& t) {
    t.operation("Pause", &GamePause::pause).operation("UnPause", &GamePause::unPause);
}

} // namespace sw
