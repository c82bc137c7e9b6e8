/*
 * Computes the boat's next speed factor, pose or keyboard rotation from the values passed in,
 * keeping no state, so the caller feeds each result into the next call. The heading version only
 * builds a yaw turn and hands over to stepBoatToward, which does the movement.
 */
#include "game/player/boat_motion.h"

#include <cmath>

namespace sw {

float recoverAcceleration(float acceleration, float restingPoint, float recoverRate, float deltaTime) {
    const float step = deltaTime * recoverRate;
    // Landing exactly prevents overshoot: 0.95 heading for 1 with a step of 0.1 gives 1, not 1.05.
    if (std::fabs(restingPoint - acceleration) <= step) return restingPoint;
    return acceleration + (restingPoint > acceleration ? step : -step);
}

BoatPose stepBoat(const BoatPose& pose, float headingDeg, float rotationSensitivity, float speed,
                  float acceleration, float stepTime) {
    return stepBoatToward(pose, Quat::euler(0.0f, headingDeg, 0.0f), rotationSensitivity, speed, acceleration,
                          stepTime);
}

BoatPose stepBoatToward(const BoatPose& pose, Quat target, float rotationSensitivity, float speed,
                        float acceleration, float stepTime) {
    const Quat rotation = Quat::lerp(pose.rotation, target, stepTime * rotationSensitivity);
    const Vec3 forward = rotation * Vec3::forward();
    // Speed 2 at factor 1 over 0.02 s covers 2 x 0.02 x 5 = 0.2 units.
    const float distance = acceleration * (speed * stepTime * kBoatSpeedScale);
    const BoatPose next{pose.position + forward * distance, rotation};
    if (!next.position.isFinite() || !next.rotation.isFinite()) return pose;
    return next;
}

Quat keyboardBoatRotation(Quat current, float input, float rotationTorque, float maxLeaningAngle) {
    const Vec3 euler = current.eulerAngles();
    // Yaw builds on the current value, but roll is replaced, so zero input levels the boat at
    // once.
    return Quat::euler(euler.x, euler.y + input * rotationTorque, -input * maxLeaningAngle);
}

} // namespace sw
