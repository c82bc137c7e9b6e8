// Camera placement maths shared by the follow camera, the orbit camera and the free camera.
#pragma once

#include "engine/core/math.h"

namespace sw {

struct CameraPose {
    Vec3 position;
    Quat rotation;
};

// Hangs the camera `radius` back from target along the viewing direction Euler(xAngle, yAngle, 0)
// and turns it to look at the target with world up (which also undoes the upside-down roll of a
// pitch above 90). Non-finite results give nothing usable: the caller keeps the camera as is.
CameraPose followPose(Vec3 target, float xAngle, float yAngle, float radius);

// The viewing turn Euler(xAngle, yAngle, 0) and the direction it looks along, made once for a
// pair of angles that stays.
struct FollowView {
    Quat viewing;
    Vec3 forward;
};
FollowView followView(float xAngle, float yAngle);
// followPose with the viewing turn made beforehand: the same pose, bit for bit.
CameraPose followPose(Vec3 target, const FollowView& view, float radius);

// Quat::euler(0, 0, zDeg), bit for bit, with the two level turns made once.
Quat rollRotation(float zDeg);

// The follow camera's distance this frame: the resting distance, pushed out by
// vibrateDuration x 100 while a shake runs.
float followRadius(float defaultRadius, float vibrateDuration, bool shaking);

// The orbit camera's applied yaw: the stored yaw's remainder by 360, keeping its sign.
float orbitYaw(float storedYaw);

// The free camera's pivot velocity one frame later: toward input x speed (or zero without input)
// by at most acceleration (or decceleration) x deltaTime.
Vec3 skyCameraVelocity(Vec3 velocity, Vec3 input, float speed, float acceleration, float decceleration,
                       float deltaTime);

} // namespace sw
