#include "game/player/wheel_motion.h"

#include <cmath>

#include "game/player/drag_steering.h"

namespace sw {

float returnWheelToRest(float angle, float releaseSpeed, float deltaTime) {
    const float step = releaseSpeed * deltaTime;
    if (std::fabs(step) > std::fabs(angle)) return 0.0f;
    return angle > 0 ? angle - step : angle + step;
}

float wheelAngleForAxis(float angle, float h, bool held, float maxSteerAngle, float releaseSpeed,
                        float deltaTime) {
    if (std::fabs(h) > 0.1f)
        return clamp(angle + h * maxSteerAngle * deltaTime, -maxSteerAngle, maxSteerAngle);
    if (!held && angle != 0.0f) return returnWheelToRest(angle, releaseSpeed, deltaTime);
    return angle;
}

namespace {
// The unsigned angle grows clockwise on the right half and shrinks on the left, so the sign
// flips there to make any clockwise circling turn the wheel the same way.
float signedTurn(float a, float lastPointerAngle, Vec2 pointer, Vec2 center) {
    return pointer.x > center.x ? (a - lastPointerAngle) : -(a - lastPointerAngle);
}
} // namespace

WheelDrag dragWheel(float angle, float lastPointerAngle, Vec2 pointer, Vec2 center) {
    const Vec2 offset = pointer - center;
    const float a = unsignedAngleFromUp(offset);
    if (offset.sqrLength() >= 400.0f) angle += signedTurn(a, lastPointerAngle, pointer, center);
    return {angle, a};
}

WheelDrag dragOlderWheel(float angle, float lastPointerAngle, Vec2 pointer, Vec2 center) {
    const Vec2 offset = pointer - center;
    const float a = unsignedAngleFromUp(offset);
    if (offset.length() > 20.0f) angle += signedTurn(a, lastPointerAngle, pointer, center);
    return {angle, a};
}

float wrapReleasedWheelAngle(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    // Far out of range the single steps below would no longer change a float.
    if (std::fabs(angle) >= 3600.0f) angle = std::fmod(angle, 360.0f);
    while (angle >= 360.0f)
        angle -= 360.0f;
    while (angle <= -360.0f)
        angle += 360.0f;
    return angle;
}

} // namespace sw
