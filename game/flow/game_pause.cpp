#include "game/flow/game_pause.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void GamePause::pause() {
    world().time().setTimeScale(0);
    if (auto* audio = world().services().get<AudioManager>()) audio->setSoundsMuted(true);
}

void GamePause::unPause() {
    world().time().setTimeScale(1);
    if (auto* audio = world().services().get<AudioManager>()) audio->setSoundsMuted(false);
}

void GamePause::describe(TypeBuilder<GamePause>& t) {
    t.operation("Pause", &GamePause::pause).operation("UnPause", &GamePause::unPause);
}

} // namespace sw
