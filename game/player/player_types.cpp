#include "game/player/player_types.h"

#include "engine/data/registry.h"
#include "game/data/target_so.h"
#include "game/player/camera_follow.h"
#include "game/player/finger_gestures.h"
#include "game/player/mini_map.h"
#include "game/player/player_boat_controller.h"
#include "game/player/set_target.h"

namespace sw {

void registerPlayerTypes(Registry& registry) {
    registry.asset<TargetSo>("TargetSo")
        .field("previousPosition", &TargetSo::previousPosition)
        .field("transform", &TargetSo::tracked)
        .field("dizzy", &TargetSo::dizzy)
        .field("distance", &TargetSo::distance)
        .operation("UpdateDistance", &TargetSo::updateDistance)
        .operation("ResetDistance", &TargetSo::resetDistance);
    registry.asset<CameraShake>("CameraShake")
        .field("intensity", &CameraShake::intensity)
        .field("duration", &CameraShake::duration);
    registry.component<SetTarget>("SetTarget")
        .field("target", &SetTarget::target)
        .field("dizzy", &SetTarget::dizzy)
        .operation("Override", &SetTarget::overrideTarget)
        .operation("OverrideDizzy", &SetTarget::overrideDizzy);

    registry.component<FingerGestures>("FingerGestures")
        .field("inputStartPos", &FingerGestures::inputStartPos)
        .field("inputCurrentPos", &FingerGestures::inputCurrentPos)
        .field("distanceTraveled", &FingerGestures::distanceTraveled)
        .field("angle", &FingerGestures::angle)
        .field("onInputStart", &FingerGestures::onInputStart)
        .field("showCourser", &FingerGestures::showCourser)
        .field("minSize", &FingerGestures::minSize)
        .field("maxSize", &FingerGestures::maxSize)
        .field("minDistance", &FingerGestures::minDistance)
        .field("maxDistance", &FingerGestures::maxDistance)
        .field("shrinkSpeed", &FingerGestures::shrinkSpeed);
    registry.component<PlayerBoatController>("PlayerBoatController")
        .field("fingerGestures", &PlayerBoatController::fingerGestures)
        .field("defaultRotationSensitivity", &PlayerBoatController::defaultRotationSensitivity)
        .field("currentRotationSensitivity", &PlayerBoatController::currentRotationSensitivity)
        .field("defaultSpeed", &PlayerBoatController::defaultSpeed)
        .field("currentSpeed", &PlayerBoatController::currentSpeed)
        .field("defaultSpeedRecoverRate", &PlayerBoatController::defaultSpeedRecoverRate)
        .field("currentSpeedRecoverRate", &PlayerBoatController::currentSpeedRecoverRate)
        .field("acceleration", &PlayerBoatController::acceleration)
        .field("accelerationRestingPoint", &PlayerBoatController::accelerationRestingPoint);

    registry.component<CameraFollow>("CameraFollow")
        .field("target", &CameraFollow::target)
        .field("xAngle", &CameraFollow::xAngle)
        .field("yAngle", &CameraFollow::yAngle)
        .field("radius", &CameraFollow::radius)
        .field("defaultRadius", &CameraFollow::defaultRadius)
        .field("vibrateIntensity", &CameraFollow::vibrateIntensity)
        .field("vibrateDuration", &CameraFollow::vibrateDuration);
    registry.component<MiniMap>("MiniMap").field("targetSo", &MiniMap::targetSo);
}

} // namespace sw
