/*
 * Turns the two saved "on" switches into the audio manager's "muted" flags, setting only a flag
 * that differs.
 */
#include "game/save/saved_audio_switches.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/data/key_manager.h"
#include "game/save/save_data.h"

namespace sw {

void applySavedAudioSwitches(World& world) {
    auto* audio = world.services().get<AudioManager>();
    if (!audio) return;
    // A missing key counts as on, so a new save starts with music and sounds playing.
    const bool musicMuted = !SaveData::getBool(world, KeyManager::IsMusicOn, true);
    const bool soundsMuted = !SaveData::getBool(world, KeyManager::IsSoundOn, true);
    if (audio->musicMuted() != musicMuted) audio->setMusicMuted(musicMuted);
    if (audio->soundsMuted() != soundsMuted) audio->setSoundsMuted(soundsMuted);
}

} // namespace sw
