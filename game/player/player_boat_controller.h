// Sails the player's boat: every physics step it turns toward the drag heading of FingerGestures
// and runs straight ahead; every frame its speed factor `acceleration` recovers toward rest.
//
// Other code knocks `acceleration` down (an island crash sets 0) or holds it up (a wind island);
// it always returns to accelerationRestingPoint at currentSpeedRecoverRate per second.
#pragma once

#include "engine/core/component.h"
#include "game/player/euler_parts.h"
#include "game/player/finger_gestures.h"

namespace sw {

class PlayerBoatController : public Component {
public:
    static void describe(TypeBuilder<PlayerBoatController>& t);
    Handle<FingerGestures> fingerGestures;
    // The three defaults are copies of the current values taken when enabled (before any boat
    // bonus is added on the first frame).
    float defaultRotationSensitivity = 1;
    float currentRotationSensitivity = 1;
    float defaultSpeed = 1.5f;
    float currentSpeed = 1.5f;
    float defaultSpeedRecoverRate = 0.5f;
    float currentSpeedRecoverRate = 0.5f;
    float acceleration = 0;
    float accelerationRestingPoint = 1.5f;

    void onEnable() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    // The heading last read as a number; a non-finite heading is never steered toward.
    float lastValidHeading_ = 0;
    float lastValidAcceleration_ = 0;
    HeadingTurn headingTurn_; // the frame's shortcut for the turn to the heading
};

} // namespace sw
