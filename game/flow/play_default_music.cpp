#include "game/flow/play_default_music.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"

namespace sw {

void PlayDefaultMusic::onEnable() {
    auto* audio = world().services().get<AudioManager>();
    if (!audio) return;
    audio->stopAllMusic();
    audio->playMusic(nameOf(music));
}

} // namespace sw
