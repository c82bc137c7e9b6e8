/*
 * Restarts the chosen music each time the component is enabled, not just once per scene; without
 * an audio service nothing happens.
 */
#include "game/flow/play_default_music.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void PlayDefaultMusic::onEnable() {
    auto* audio = world().services().get<AudioManager>();
    if (!audio) return;
    audio->stopAllMusic();
    audio->playMusic(nameOf(music));
}

void PlayDefaultMusic::describe(TypeBuilder<PlayDefaultMusic>& t) {
    t.field("music", &PlayDefaultMusic::music);
}

} // namespace sw
