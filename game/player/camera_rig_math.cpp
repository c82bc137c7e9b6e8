/*
 * Computes camera poses, distances and velocities from the arguments alone, so the calling
 * components own all the state.
 */
#include "game/player/camera_rig_math.h"

#include <cmath>

namespace sw {

CameraPose followPose(Vec3 target, float xAngle, float yAngle, float radius) {
    const Quat viewing = Quat::euler(xAngle, yAngle, 0.0f);
    const Vec3 position = target - (viewing * Vec3::forward()) * radius;
    const Vec3 toTarget = target - position;
    // With the camera standing on the target, looking at it has no direction: keep the view.
    const Quat rotation = toTarget.length() > kEpsilon ? Quat::lookRotation(toTarget, Vec3::up()) : viewing;
    return {position, rotation};
}

float followRadius(float defaultRadius, float vibrateDuration, bool shaking) {
    return shaking ? defaultRadius + vibrateDuration * 100.0f : defaultRadius;
}

float orbitYaw(float storedYaw) {
    // 725 gives 5 and -450 gives -90.
    return std::fmod(storedYaw, 360.0f);
}

Vec3 skyCameraVelocity(Vec3 velocity, Vec3 input, float speed, float acceleration, float decceleration,
                       float deltaTime) {
    if (input.sqrLength() < 1e-10f)
        return Vec3::moveTowards(velocity, Vec3::zero(), decceleration * deltaTime);
    // Normalizing makes a diagonal as fast as a straight move; with acceleration 50 and a 0.02 s
    // frame, velocity changes by at most 1.
    return Vec3::moveTowards(velocity, input.normalized() * speed, acceleration * deltaTime);
}

} // namespace sw
