/*
 * Compares the controller's acceleration with a threshold every frame and switches the particle
 * emitter on or off to match. Loading and enabling both start from hidden, and the next frame
 * decides afresh. With no controller the frame step does nothing, and with no emitter the
 * switching is skipped.
 */
#include "game/player/show_speed_line_based_on_acceleration.h"

#include <cmath>

#include "engine/anim/anim.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void ShowSpeedLineBasedOnAcceleration::onLoaded() {
    if (!playerBoatController) playerBoatController = world().findObjectOfType<PlayerBoatController>(true);
    if (const PlayerBoatController* controller = playerBoatController.get())
        activeAfter = controller->accelerationRestingPoint;
    setEffectEnabled(false);
}

void ShowSpeedLineBasedOnAcceleration::onEnable() {
    setEffectEnabled(false);
}

void ShowSpeedLineBasedOnAcceleration::onFrame() {
    const PlayerBoatController* controller = playerBoatController.get();
    if (!controller) return;
    // The comparison is strict, so a boat exactly at rest shows no lines. With a threshold of 1.5
    // and a multiplier of 20, an acceleration of 1.5 stays hidden and 2 gives a rate of 40.
    if (controller->acceleration > activeAfter) {
        if (ParticleEmitter* effect = visualEffect.get()) {
            const float rate = effectMultiplier * controller->acceleration;
            // A non-finite product keeps the emitter's previous rate.
            if (std::isfinite(rate)) effect->settings.rateOverTime = rate;
        }
        setEffectEnabled(true);
        // play() hands the new rate to a running emitter (and starts a stopped one).
        if (ParticleEmitter* effect = visualEffect.get()) effect->play();
    } else {
        setEffectEnabled(false);
    }
}

void ShowSpeedLineBasedOnAcceleration::setEffectEnabled(bool enabled) {
    // Called every frame, so it touches the emitter only when the state really changes.
    if (ParticleEmitter* effect = visualEffect.get(); effect && effect->enabled() != enabled)
        effect->setEnabled(enabled);
}

void ShowSpeedLineBasedOnAcceleration::describe(TypeBuilder<ShowSpeedLineBasedOnAcceleration>& t) {
    t.field("activeAfter", &ShowSpeedLineBasedOnAcceleration::activeAfter)
        .field("playerBoatController", &ShowSpeedLineBasedOnAcceleration::playerBoatController)
        .field("visualEffect", &ShowSpeedLineBasedOnAcceleration::visualEffect)
        .field("effectMultiplier", &ShowSpeedLineBasedOnAcceleration::effectMultiplier);
}

} // namespace sw
