/*
 * Adds the slider's value to the stored yaw each frame, then places the object around the player
 * with followPose(); without a player neither happens.
 */
#include "game/player/cam_orbit.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/player/camera_rig_math.h"

namespace sw {

void CamOrbit::onFrame() {
    GameObject* target = player.get();
    if (!target) return;
    const Vec3 p = target->transform().position();
    const float v = speedSlider ? speedSlider->value : 0.0f;
    // A NaN or infinity is skipped, since once added it would stay in yAngle for good.
    if (std::isfinite(v)) yAngle += v;
    const CameraPose pose = followPose(p, xAngle, orbitYaw(yAngle), radius);
    transform().setPositionAndRotation(pose.position, pose.rotation);
}

void CamOrbit::describe(TypeBuilder<CamOrbit>& t) {
    t.field("player", &CamOrbit::player)
        .field("xAngle", &CamOrbit::xAngle)
        .field("yAngle", &CamOrbit::yAngle)
        .field("radius", &CamOrbit::radius)
        .field("speedSlider", &CamOrbit::speedSlider);
}

} // namespace sw
