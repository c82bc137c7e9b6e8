// The sound of the sea around the boat it sits on: swells that rise with the boat's speed, the hiss
// of its wake, and a splash when it is stopped short (a crash). Levels glide in the audio mix.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sw {

class SeaSound : public Component {
public:
    static void describe(TypeBuilder<SeaSound>& t);
    // World units per second at which the swells and the hiss are at their loudest.
    float fullSpeed = 14;
    float calmLevel = 0.3f;  // swells with the boat at rest
    float wavesLevel = 0.6f; // swells at full speed
    float hissLevel = 0.5f;  // wake hiss at full speed (silent at rest)
    // Speed lost within a tenth of a second that counts as a crash (a splash).
    float splashSpeedDrop = 4;
    float splashCooldown = 0.6f; // seconds between two splashes

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    float speed() const { return speed_; }

private:
    void setLevels(float waves, float hiss);
    AudioManager* bedsOf_ = nullptr; // the manager waves_ and hiss_ were found in
    AudioManager::Bed waves_;
    AudioManager::Bed hiss_;
    Vec3 lastPosition_;
    bool hasLast_ = false;
    float speed_ = 0;
    float recentTop_ = 0; // the highest speed of the last tenth of a second
    float sinceTop_ = 0;
    float sinceSplash_ = 1e6f;
};

} // namespace sw
