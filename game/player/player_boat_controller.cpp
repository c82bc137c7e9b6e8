/*
 * Runs the boat on two clocks: the frame update changes the speed factor, and the physics step
 * turns that factor and the heading into a new pose. The two share `acceleration`, which outside
 * code may write at any moment, so each checks it before use. The last finite heading and factor
 * are kept as replacements for unusable readings.
 */
#include "game/player/player_boat_controller.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/player/boat_motion.h"

namespace sw {

// Runs at each enable and overwrites the earlier copies, so the defaults reflect the current
// values at that moment.
void PlayerBoatController::onEnable() {
    defaultSpeed = currentSpeed;
    defaultSpeedRecoverRate = currentSpeedRecoverRate;
    defaultRotationSensitivity = currentRotationSensitivity;
}

void PlayerBoatController::onFrame() {
    // Someone else may have written a non-number here; resume from the last good value.
    if (!std::isfinite(acceleration)) acceleration = lastValidAcceleration_;
    const float next = recoverAcceleration(acceleration, accelerationRestingPoint, currentSpeedRecoverRate,
                                           world().time().deltaTime());
    // A non-finite result, for example from a bad rate, is dropped and the factor stays where it
    // was. The value stored next is therefore always finite, which is what makes it fit to resume
    // from.
    if (std::isfinite(next)) acceleration = next;
    lastValidAcceleration_ = acceleration;
}

void PlayerBoatController::onPhysicsStep() {
    // A missing gesture source or a non-finite angle leaves the previous heading in force; before
    // the first good reading that is 0.
    if (const FingerGestures* gestures = fingerGestures.get(); gestures && std::isfinite(gestures->angle))
        lastValidHeading_ = gestures->angle;
    // Repeats the check of onFrame because a bad value may be written between that call and this
    // step.
    if (!std::isfinite(acceleration)) acceleration = lastValidAcceleration_;
    Transform& t = transform();
    // Both branches use the same pose, sensitivity, speed, factor and time step. They differ in
    // the heading: the shortcut passes a rotation made by headingTurn_ with zero pitch and roll,
    // the other passes the angle itself.
    const BoatPose next =
        world().frameShortcuts()
            ? stepBoatToward({t.position(), t.rotation()}, headingTurn_(0.0f, lastValidHeading_, 0.0f),
                             currentRotationSensitivity, currentSpeed, acceleration,
                             world().time().deltaTime())
            : stepBoat({t.position(), t.rotation()}, lastValidHeading_, currentRotationSensitivity,
                       currentSpeed, acceleration, world().time().deltaTime());
    t.setPositionAndRotation(next.position, next.rotation);
}

void PlayerBoatController::describe(TypeBuilder<PlayerBoatController>& t) {
    t.field("fingerGestures", &PlayerBoatController::fingerGestures)
        .field("defaultRotationSensitivity", &PlayerBoatController::defaultRotationSensitivity)
        .field("currentRotationSensitivity", &PlayerBoatController::currentRotationSensitivity)
        .field("defaultSpeed", &PlayerBoatController::defaultSpeed)
        .field("currentSpeed", &PlayerBoatController::currentSpeed)
        .field("defaultSpeedRecoverRate", &PlayerBoatController::defaultSpeedRecoverRate)
        .field("currentSpeedRecoverRate", &PlayerBoatController::currentSpeedRecoverRate)
        .field("acceleration", &PlayerBoatController::acceleration)
        .field("accelerationRestingPoint", &PlayerBoatController::accelerationRestingPoint);
}

} // namespace sw
