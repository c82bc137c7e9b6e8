/*
 * Drives four small components, each from its own callbacks and with no state shared between them.
 * The orbit reads its player's transform and the two facing components read the main camera's, and
 * they leave their own alone when it is absent. SkyCamera reads input instead and carries its
 * pivot, velocity and distance from frame to frame.
 */
#include "game/player/camera_helpers.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/player/camera_rig_math.h"

namespace sw {

void CamOrbit::onFrame() {
    GameObject* target = player.get();
    if (!target) return;
    const Vec3 p = target->transform().position();
    const float v = speedSlider ? speedSlider->value : 0.0f;
    if (std::isfinite(v)) yAngle += v;
    const CameraPose pose = followPose(p, xAngle, orbitYaw(yAngle), radius);
    transform().setPositionAndRotation(pose.position, pose.rotation);
}

namespace game_scripts {

void LookAtCamera::onLateFrame() {
    const Camera* camera = Camera::main(world());
    if (!camera) return;
    Transform& t = transform();
    const Transform& c = camera->transform();
    switch (mode) {
    case Mode::LookAt:
        t.lookAt(c.position());
        return;
    case Mode::LootAtInverted:
        // Aims at the camera's mirror point: an object at x 2 with the camera at x 5 looks toward
        // x -1.
        t.lookAt(t.position() + (t.position() - c.position()));
        return;
    case Mode::CameraForward:
        t.setRotation(Quat::lookRotation(c.forward()));
        return;
    case Mode::CameraForwardInverted:
        t.setRotation(Quat::lookRotation(-c.forward()));
        return;
    }
    // Only reachable through a cast of a bad number: the data reader refuses unknown names.
    world().log().error("LookAtCamera: mode " + std::to_string(int(mode)) + " is out of range (0 to 3).");
}

} // namespace game_scripts

void FaceTowardPlayerPartical::onFirstFrame() {
    cam = Camera::main(world());
}

void FaceTowardPlayerPartical::onFrame() {
    if (const Camera* camera = cam.get()) transform().lookAt(camera->transform().position());
}

void SkyCamera::onCreate() {
    // Starts midway, at 30 for the default limits of 10 and 50.
    currentDistance = (minDistance + maxDistance) * 0.5f;
    velocity = Vec3::zero();
    transform().setRotation(Quat::angleAxis(incline, Vec3::right()));
}

void SkyCamera::onFrame() {
    const Input* input = world().services().get<Input>();
    const float wheel = input ? input->getAxis(Input::kScrollWheel) : 0.0f;
    // A wheel value of 1 at sensitivity 1 takes 30 to 29; the clamp holds it at the limits.
    const float distance = clamp(currentDistance - wheel * zoomSensitivity, minDistance, maxDistance);
    if (std::isfinite(distance)) currentDistance = distance;
    const Vec3 move =
        input ? Vec3{input->getAxisRaw(Input::kHorizontal), 0, input->getAxisRaw(Input::kVertical)}
              : Vec3::zero();
    const float dt = world().time().deltaTime();
    // Without an Input service move is zero, so the pivot slows down by decceleration rather than
    // stopping dead.
    const Vec3 next = skyCameraVelocity(velocity, move, speed, acceleration, decceleration, dt);
    if (next.isFinite()) velocity = next;
    position += velocity;
    // position is the pivot; the camera hangs back from it along the tilt set in onCreate().
    transform().setPosition(position - transform().forward() * currentDistance);
}

} // namespace sw
