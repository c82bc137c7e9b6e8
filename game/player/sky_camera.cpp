/*
 * Keeps a pivot point and a zoom distance, and places the camera behind the pivot along its view
 * direction every frame. The tilt is set once at creation and the frame step leaves it alone.
 * Without an Input service the same steps run with zero input.
 */
#include "game/player/sky_camera.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "game/player/camera_rig_math.h"

namespace sw {

void SkyCamera::onCreate() {
    // Starts halfway through the zoom range: limits of 10 and 50 give 30.
    currentDistance = (minDistance + maxDistance) * 0.5f;
    velocity = Vec3::zero();
    transform().setRotation(Quat::angleAxis(incline, Vec3::right()));
}

void SkyCamera::onFrame() {
    const Input* input = world().services().get<Input>();
    const float wheel = input ? input->getAxis(Input::kScrollWheel) : 0.0f;
    // A positive wheel value brings the camera closer, and the clamp holds it within the limits.
    const float distance = clamp(currentDistance - wheel * zoomSensitivity, minDistance, maxDistance);
    if (std::isfinite(distance)) currentDistance = distance;
    const Vec3 move =
        input ? Vec3{input->getAxisRaw(Input::kHorizontal), 0, input->getAxisRaw(Input::kVertical)}
              : Vec3::zero();
    const float dt = world().time().deltaTime();
    const Vec3 next = skyCameraVelocity(velocity, move, speed, acceleration, decceleration, dt);
    // A non-finite velocity would spoil the pivot for good, because the pivot accumulates it.
    if (next.isFinite()) velocity = next;
    position += velocity;
    // Uses the pivot just moved, so the camera does not trail it by a frame.
    transform().setPosition(position - transform().forward() * currentDistance);
}

void SkyCamera::describe(TypeBuilder<SkyCamera>& t) {
    t.field("incline", &SkyCamera::incline)
        .field("minDistance", &SkyCamera::minDistance)
        .field("maxDistance", &SkyCamera::maxDistance)
        .field("speed", &SkyCamera::speed)
        .field("acceleration", &SkyCamera::acceleration)
        .field("decceleration", &SkyCamera::decceleration)
        .field("zoomSensitivity", &SkyCamera::zoomSensitivity)
        .field("velocity", &SkyCamera::velocity)
        .field("position", &SkyCamera::position)
        .field("currentDistance", &SkyCamera::currentDistance);
}

} // namespace sw
