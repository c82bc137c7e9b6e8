// Shows the speed lines while the boat is pushed beyond its resting pace (a wind island), with
// a spawn rate that grows with the push.
#pragma once

#include "engine/core/component.h"
#include "game/player/player_boat_controller.h"

namespace sw {

class ParticleEmitter;

class ShowSpeedLineBasedOnAcceleration : public Component {
public:
    static void describe(TypeBuilder<ShowSpeedLineBasedOnAcceleration>& t);
    // Shown only while the controller's acceleration is above this.
    float activeAfter = 1.5f;
    Handle<PlayerBoatController> playerBoatController;
    Handle<ParticleEmitter> visualEffect;
    // Spawn rate per unit of acceleration.
    float effectMultiplier = 20;

    // The data-load fix-up: finds the controller in the scene when empty, takes its resting
    // point as the threshold and hides the effect.
    void onLoaded() override;

    void onEnable() override;
    void onFrame() override;

private:
    void setEffectEnabled(bool enabled);
};

} // namespace sw
