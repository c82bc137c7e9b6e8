#include "game/player/camera_rig_math.h"

#include <cmath>

namespace sw {

CameraPose followPose(Vec3 target, float xAngle, float yAngle, float radius) {
    return followPose(target, followView(xAngle, yAngle), radius);
}

FollowView followView(float xAngle, float yAngle) {
    const Quat viewing = Quat::euler(xAngle, yAngle, 0.0f);
    return {viewing, viewing * Vec3::forward()};
}

CameraPose followPose(Vec3 target, const FollowView& view, float radius) {
    const Vec3 position = target - view.forward * radius;
    const Vec3 toTarget = target - position;
    // With the camera standing on the target, looking at it has no direction: keep the view.
    const Quat rotation =
        toTarget.length() > kEpsilon ? Quat::lookRotation(toTarget, Vec3::up()) : view.viewing;
    return {position, rotation};
}

Quat rollRotation(float zDeg) {
    // Quat::euler turns by y, then x, then z: the first two are no turn at all.
    static const Quat level = Quat::angleAxis(0, Vec3::up()) * Quat::angleAxis(0, Vec3::right());
    return level * Quat::angleAxis(zDeg, Vec3::forward());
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
