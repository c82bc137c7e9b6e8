/*
 * Keeps a camera at a set distance from its target and adds shake, bank and pull-back. vibrate()
 * writes to one shake asset shared through the world; onFrame uses it to set the radius and jolt
 * the position. Each physics step then rebuilds the pose from the target, which wipes the earlier
 * jolts instead of letting them add up. followMotion has to run before the pose is built, since it
 * updates the bank and extra distance used there.
 */
#include "game/player/camera_follow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/player/camera_rig_math.h"

namespace sw {

CameraShake& CameraShake::of(World& world) {
    // An asset of this type already in the world is used before a new one is added, so all callers
    // share the first one found.
    for (DataAsset* asset : world.assets())
        if (auto* shake = dynamic_cast<CameraShake*>(asset)) return *shake;
    return static_cast<CameraShake&>(world.addAsset("CameraShake", std::make_unique<CameraShake>()));
}

void CameraFollow::vibrate(World& world, float duration, float intensity) {
    // Written as a negated comparison so that a NaN duration is refused as well.
    if (!(duration > 0.0f)) return;
    CameraShake& shake = CameraShake::of(world);
    shake.intensity = intensity;
    shake.duration = duration;
}

void CameraFollow::onEnable() {
    defaultRadius = radius;
    // Forgetting the last position keeps the first step after enabling from reading the distance
    // moved meanwhile as speed.
    hasLast_ = false;
    tilt_ = pull_ = 0;
}

CameraShake& CameraFollow::shake() {
    // Kept after the first call, which saves searching the world's assets every frame.
    if (!shake_) shake_ = &CameraShake::of(world());
    return *shake_;
}

void CameraFollow::onFrame() {
    CameraShake& s = shake();
    if (s.duration > 0.0f) {
        s.duration -= world().time().deltaTime();
        // The push comes from the component's own vibrateDuration, not the time left, so it stays
        // constant during a shake: 0.2 moves a resting distance of 100 to 120.
        radius = followRadius(defaultRadius, vibrateDuration, true);
        const Vec3 offset = world().random().insideUnitSphere() * s.intensity;
        transform().setPosition(transform().position() + offset);
    } else {
        radius = defaultRadius;
    }
}

void CameraFollow::onPhysicsStep() {
    place();
}

void CameraFollow::place() {
    TargetSo* asset = target;
    const Transform* followed = asset ? asset->transform() : nullptr;
    if (!followed) return;
    const Vec3 at = followed->position();
    if (world().frameShortcuts()) {
        placeQuick(*followed, at);
        return;
    }
    followMotion(at, followed->eulerAngles().y);
    const CameraPose pose = followPose(at, xAngle, yAngle, radius * (1 + pull_));
    if (!pose.position.isFinite() || !pose.rotation.isFinite()) return;
    // Multiplying the roll on the right turns the camera about its own forward axis, so what it
    // looks at stays centred.
    transform().setPositionAndRotation(pose.position, pose.rotation * Quat::euler(0, 0, tilt_));
}

void CameraFollow::placeQuick(const Transform& followed, Vec3 at) {
    followMotion(at, followed.rotation().eulerYaw());
    // Bit for bit: a zero's sign changes the turn.
    const float angles[2] = {xAngle, yAngle};
    if (!viewMade_ || std::memcmp(angles, viewAngles_, sizeof angles) != 0) {
        view_ = followView(xAngle, yAngle);
        std::memcpy(viewAngles_, angles, sizeof angles);
        viewMade_ = true;
    }
    const CameraPose pose = followPose(at, view_, radius * (1 + pull_));
    if (!pose.position.isFinite() || !pose.rotation.isFinite()) return;
    transform().setPositionAndRotation(pose.position, pose.rotation * rollRotation(tilt_));
}

// Faster than this the target was moved, not sailed (a revive, a test placing it).
constexpr float kJumpSpeed = 60;

void CameraFollow::followMotion(Vec3 at, float yaw) {
    const float dt = world().time().deltaTime();
    if (hasLast_ && dt > 0) {
        // The remainder takes the short way round: from 350 to 10 degrees is a turn of 20, not
        // -340.
        float turn = std::remainder(yaw - lastYaw_, 360.0f) / dt;
        const Vec3 step = at - lastAt_;
        // Height is left out, so bobbing up and down does not count as speed.
        const float speed = Vec2{step.x, step.z}.length() / dt;
        if (!std::isfinite(turn) || speed > kJumpSpeed) turn = 0;
        // Both glide, so a jerk of the boat never jerks the view.
        const float follow = std::min(1.0f, dt * 3);
        // A turn of 60 degrees per second with the default settings gives a bank of -1.25 degrees.
        // The floor of 1 on the rate avoids dividing by zero.
        const float bank = -std::clamp(turn / std::max(fullTurnRate, 1.0f), -1.0f, 1.0f) * turnTilt;
        tilt_ += (bank - tilt_) * follow;
        // At the default settings a speed of 18 gives (18 - 12) / 12 = 0.5, so the extra distance
        // heads for 0.04 of the radius.
        const float over = std::clamp(
            (speed - pullBackFromSpeed) / std::max(pullBackFullSpeed - pullBackFromSpeed, 0.01f), 0.0f, 1.0f);
        if (std::isfinite(over) && speed <= kJumpSpeed)
            pull_ += (over * pullBack - pull_) * std::min(1.0f, dt * 1.5f);
    }
    // Stored after a jump too, so the next step measures from the new place and the jump affects a
    // single step.
    lastAt_ = at;
    lastYaw_ = yaw;
    hasLast_ = true;
}

void CameraFollow::previewEdits() {
    place();
    // Written straight to the shared asset, bypassing vibrate()'s check, so a preview duration of
    // 0 ends a running shake.
    shake().intensity = vibrateIntensity;
    shake().duration = vibrateDuration;
}

void CameraShake::describe(TypeBuilder<CameraShake>& t) {
    t.field("intensity", &CameraShake::intensity).field("duration", &CameraShake::duration);
}

void CameraFollow::describe(TypeBuilder<CameraFollow>& t) {
    t.field("target", &CameraFollow::target)
        .field("xAngle", &CameraFollow::xAngle)
        .field("yAngle", &CameraFollow::yAngle)
        .field("radius", &CameraFollow::radius)
        .field("defaultRadius", &CameraFollow::defaultRadius)
        .field("vibrateIntensity", &CameraFollow::vibrateIntensity)
        .field("vibrateDuration", &CameraFollow::vibrateDuration)
        .field("turnTilt", &CameraFollow::turnTilt)
        .field("fullTurnRate", &CameraFollow::fullTurnRate)
        .field("pullBack", &CameraFollow::pullBack)
        .field("pullBackFromSpeed", &CameraFollow::pullBackFromSpeed)
        .field("pullBackFullSpeed", &CameraFollow::pullBackFullSpeed);
}

} // namespace sw
