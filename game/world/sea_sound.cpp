/*
 * Turns the object's movement into sea sound. Each frame derives a smoothed speed from the change
 * in position, compares it with a recently held top speed to detect a sudden stop, then sets the
 * two looping beds from the same speed.
 */
#include "game/world/sea_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/art/game_audio_bank.h"

namespace sw {

void SeaSound::onEnable() {
    bedsOf_ = nullptr; // found again: the manager may have changed while this was off
    // Without this, the first frame back would measure a step from wherever the object was when it
    // was disabled.
    hasLast_ = false;
    speed_ = recentTop_ = 0;
}

void SeaSound::onDisable() {
    setLevels(0, 0);
}

void SeaSound::setLevels(float waves, float hiss) {
    AudioManager* audio = world().services().get<AudioManager>();
    if (!audio) return;
    if (!world().frameShortcuts()) {
        audio->setBedLevel(kSeaWavesBed, waves);
        audio->setBedLevel(kWakeHissBed, hiss);
        return;
    }
    // The beds are found once per manager instead of by name every frame; an unknown one is set
    // by name, which warns.
    if (audio != bedsOf_) {
        bedsOf_ = audio;
        waves_ = audio->bed(kSeaWavesBed);
        hiss_ = audio->bed(kWakeHissBed);
    }
    waves_ ? audio->setBedLevel(waves_, waves) : audio->setBedLevel(kSeaWavesBed, waves);
    hiss_ ? audio->setBedLevel(hiss_, hiss) : audio->setBedLevel(kWakeHissBed, hiss);
}

void SeaSound::onFrame() {
    const float dt = world().time().deltaTime();
    const Vec3 at = transform().position();
    if (hasLast_ && dt > 0) {
        const Vec3 step = at - lastPosition_;
        // Height is ignored, so bobbing adds no speed. The smoothing below closes 16% of the gap
        // in a 0.02 s frame.
        const float now = Vec2{step.x, step.z}.length() / dt;
        // A teleport (a revive, a scene start) is not a speed.
        if (std::isfinite(now) && now < fullSpeed * 6) speed_ += (now - speed_) * std::min(1.0f, dt * 8);
    }
    lastPosition_ = at;
    hasLast_ = true;

    sinceTop_ += dt;
    sinceSplash_ += dt;
    if (speed_ >= recentTop_ || sinceTop_ > 0.1f) {
        recentTop_ = speed_;
        sinceTop_ = 0;
    }
    // From 12 to a dead stop at 0.02 s a frame, the smoothed speed reads 10.1, 8.5, 7.1: the third
    // frame is 4.9 below the top and splashes at the default 4.
    if (recentTop_ - speed_ > splashSpeedDrop && sinceSplash_ > splashCooldown) {
        sinceSplash_ = 0;
        recentTop_ = speed_;
        if (auto* audio = world().services().get<AudioManager>()) audio->playSound(kSeaSplashSound);
    }

    // At speed 7 of 14 the pace is 0.5, giving waves 0.45 and, being squared, hiss only 0.125.
    const float pace = std::clamp(speed_ / std::max(fullSpeed, 0.01f), 0.0f, 1.0f);
    setLevels(calmLevel + (wavesLevel - calmLevel) * pace, hissLevel * pace * pace);
}

void SeaSound::describe(TypeBuilder<SeaSound>& t) {
    t.field("fullSpeed", &SeaSound::fullSpeed)
        .field("calmLevel", &SeaSound::calmLevel)
        .field("wavesLevel", &SeaSound::wavesLevel)
        .field("hissLevel", &SeaSound::hissLevel)
        .field("splashSpeedDrop", &SeaSound::splashSpeedDrop)
        .field("splashCooldown", &SeaSound::splashCooldown);
}

} // namespace sw
