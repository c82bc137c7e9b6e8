// How the player's boat moves: speed-factor recovery, and the turn toward an absolute heading
// followed by a straight run along the boat's forward direction.
#pragma once

#include "engine/core/math.h"

namespace sw {

// The speed factor one frame later: it moves toward restingPoint by recoverRate per second and
// lands on it exactly once within one step.
float recoverAcceleration(float acceleration, float restingPoint, float recoverRate, float deltaTime);

// Fixed factor between the boat's configured speed and world units per second.
inline constexpr float kBoatSpeedScale = 5.0f;

struct BoatPose {
    Vec3 position;
    Quat rotation;
};

// One physics step: blend the rotation toward yaw headingDeg (no pitch, no roll) by
// stepTime x rotationSensitivity, then advance along the new forward by
// acceleration x speed x stepTime x 5. A step that would produce a non-finite pose returns the
// pose unchanged.
BoatPose stepBoat(const BoatPose& pose, float headingDeg, float rotationSensitivity, float speed,
                  float acceleration, float stepTime);
// The same step toward a heading's turn made beforehand (Quat::euler(0, headingDeg, 0)).
BoatPose stepBoatToward(const BoatPose& pose, Quat heading, float rotationSensitivity, float speed,
                        float acceleration, float stepTime);

// The keyboard boat's rotation after one physics step: yaw grows by input x rotationTorque,
// roll leans to -input x maxLeaningAngle, pitch is kept.
Quat keyboardBoatRotation(Quat current, float input, float rotationTorque, float maxLeaningAngle);

} // namespace sw
