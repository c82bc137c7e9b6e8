/*
 * Places the camera in the physics step and shakes it in the frame update. vibrate() writes the
 * shared CameraShake; onFrame() counts its time down, sets radius and adds a random offset, and
 * the next place() uses that radius. Since place() sets an absolute pose, offsets don't build up
 * past a physics step while there is a target to follow.
 */
#include "game/player/camera_follow.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/player/camera_rig_math.h"

namespace sw {

CameraShake& CameraShake::of(World& world) {
    for (DataAsset* asset : world.assets())
        if (auto* shake = dynamic_cast<CameraShake*>(asset)) return *shake;
    return static_cast<CameraShake&>(world.addAsset("CameraShake", std::make_unique<CameraShake>()));
}

void CameraFollow::vibrate(World& world, float duration, float intensity) {
    // Written as a negation so that a NaN duration is turned away along with zero and below.
    if (!(duration > 0.0f)) return;
    CameraShake& shake = CameraShake::of(world);
    shake.intensity = intensity;
    shake.duration = duration;
}

void CameraFollow::onEnable() {
    defaultRadius = radius;
}

CameraShake& CameraFollow::shake() {
    // Looked up once per camera, since of() walks the world's assets.
    if (!shake_) shake_ = &CameraShake::of(world());
    return *shake_;
}

void CameraFollow::onFrame() {
    CameraShake& s = shake();
    if (s.duration > 0.0f) {
        s.duration -= world().time().deltaTime();
        // vibrateDuration is this camera's own setting, not the time left: a resting 100 with 0.5
        // gives 150 for the whole shake.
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
    const CameraPose pose = followPose(at, xAngle, yAngle, radius);
    // A bad angle or target position leaves the last good pose standing.
    if (!pose.position.isFinite() || !pose.rotation.isFinite()) return;
    transform().setPositionAndRotation(pose.position, pose.rotation);
}

void CameraFollow::previewEdits() {
    place();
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
        .field("vibrateDuration", &CameraFollow::vibrateDuration);
}

} // namespace sw
