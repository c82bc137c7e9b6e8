/*
 * Brings the audio manager's mute flags in line with the saved switches, and does nothing when no
 * audio manager is registered.
 */
#include "game/save/saved_audio_switches.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/data/key_manager.h"
#include "game/save/saved.h"

namespace sw {

void applySavedAudioSwitches(World& world) {
    auto* audio = world.services().get<AudioManager>();
    if (!audio) return;
    // The sense flips here: a saved true (on) becomes muted false.
    const bool musicMuted = !readSaved(world, SaveKeys::IsMusicOn);
    const bool soundsMuted = !readSaved(world, SaveKeys::IsSoundOn);
    if (audio->musicMuted() != musicMuted) audio->setMusicMuted(musicMuted);
    if (audio->soundsMuted() != soundsMuted) audio->setSoundsMuted(soundsMuted);
}

} // namespace sw
