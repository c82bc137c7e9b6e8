/*
 * Ties each player type to a name for the data layer, and each listed field or operation to the
 * member behind it. Everything goes through one Registry in a single pass: first the enumeration,
 * then the shared assets, then the components. The strings are separate from the C++ identifiers,
 * so renaming a member leaves its data name alone, while editing a string changes the name that
 * data must use. Several classes also list their fields in their own describe method, so a field
 * added to one of them has two lists to consider.
 */
#include "game/player/player_types.h"

#include "engine/data/registry.h"
#include "game/data/steering_elements_so.h"
#include "game/data/target_so.h"
#include "game/hud/distance_traveled_ui.h"
#include "game/player/boat_steering_wheel.h"
#include "game/player/cam_orbit.h"
#include "game/player/camera_follow.h"
#include "game/player/face_toward_player_partical.h"
#include "game/player/finger_gestures.h"
#include "game/player/look_at_camera.h"
#include "game/player/mini_map.h"
#include "game/player/player_boat.h"
#include "game/player/player_boat_controller.h"
#include "game/player/select_and_play_boat_and_music.h"
#include "game/player/set_target.h"
#include "game/player/show_speed_line_based_on_acceleration.h"
#include "game/player/show_touch_based_on_figure_gesture.h"
#include "game/player/sky_camera.h"
#include "game/player/steering_wheel.h"
#include "game/player/turn_back.h"

namespace sw {

void registerPlayerTypes(Registry& registry) {
    // The nested enum gets a dotted name. The spelling LootAtInverted is part of the data name as
    // well as of the enumerator, so the two can be changed independently, but changing the string
    // affects stored data.
    registry.enumeration<game_scripts::LookAtCamera::Mode>(
        "LookAtCamera.Mode",
        {{"LookAt", game_scripts::LookAtCamera::Mode::LookAt},
         {"LootAtInverted", game_scripts::LookAtCamera::Mode::LootAtInverted},
         {"CameraForward", game_scripts::LookAtCamera::Mode::CameraForward},
         {"CameraForwardInverted", game_scripts::LookAtCamera::Mode::CameraForwardInverted}});

    // TargetSo is an asset, not a component: one shared object that SetTarget writes and that
    // other types reach through their own targetSo or target pointers. The data name "transform"
    // is bound to the member `tracked`, since transform() is already a method of the class. The
    // two operations expose methods by name next to the fields.
    registry.asset<TargetSo>("TargetSo")
        .field("previousPosition", &TargetSo::previousPosition)
        .field("transform", &TargetSo::tracked)
        .field("dizzy", &TargetSo::dizzy)
        .field("distance", &TargetSo::distance)
        .operation("UpdateDistance", &TargetSo::updateDistance)
        .operation("ResetDistance", &TargetSo::resetDistance);
    // Also an asset, so its intensity and duration are held apart from any one game object.
    registry.asset<CameraShake>("CameraShake")
        .field("intensity", &CameraShake::intensity)
        .field("duration", &CameraShake::duration);
    // The data names of the operations are shorter than the methods: "Override" runs
    // overrideTarget, which SetTarget also calls itself on the first frame, and "OverrideDizzy"
    // runs overrideDizzy, which changes the blur and nothing else.
    registry.component<SetTarget>("SetTarget")
        .field("target", &SetTarget::target)
        .field("dizzy", &SetTarget::dizzy)
        .operation("Override", &SetTarget::overrideTarget)
        .operation("OverrideDizzy", &SetTarget::overrideDizzy);
    // No fields are given here; shopElementsSo and playerBoatController are listed in the class's
    // own describe method.
    registry.component<SelectAndPlayBoatAndMusic>("SelectAndPlayBoatAndMusic");
    // interval and turnImageBackAfter are both waits in seconds used by the check loop, while
    // `detected` is a result that each check overwrites, so a value set for it in data does not
    // last.
    registry.component<TurnBack>("TurnBack")
        .field("detected", &TurnBack::detected)
        .field("objectLayerMask", &TurnBack::objectLayerMask)
        .field("interval", &TurnBack::interval)
        .field("radius", &TurnBack::radius)
        .field("target", &TurnBack::target)
        .field("dangerImage", &TurnBack::dangerImage)
        .field("turnImageBackAfter", &TurnBack::turnImageBackAfter)
        .afterLoad(&TurnBack::fillReferences);

    // Two of these fields connect to other types in this list. `angle` is the heading that
    // PlayerBoatController reads on each physics step and that the touch marker turns to, and
    // `onInputStart` is the event the touch marker listens to, registered in the same way as the
    // plain values.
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
        .field("courserImage", &FingerGestures::courserImage)
        .field("growBackGround", &FingerGestures::growBackGround)
        .field("canvas", &FingerGestures::canvas)
        .field("shrinkSpeed", &FingerGestures::shrinkSpeed);
    // The names here say "figure" where the source type says "finger"; figureGesture refers to a
    // FingerGestures component.
    registry.component<ShowTouchBasedOnFigureGesture>("ShowTouchBasedOnFigureGesture")
        .field("figureGesture", &ShowTouchBasedOnFigureGesture::figureGesture)
        .field("targetSo", &ShowTouchBasedOnFigureGesture::targetSo)
        .field("spriteRenderer", &ShowTouchBasedOnFigureGesture::spriteRenderer)
        .field("range", &ShowTouchBasedOnFigureGesture::range)
        .field("tweenSettings", &ShowTouchBasedOnFigureGesture::tweenSettings)
        .afterLoad(&ShowTouchBasedOnFigureGesture::fillFromScene);
    // Two different classes are called SteeringWheel. This one lives in controllers::boat and
    // carries that path in its data name, which keeps it distinct from the plain "SteeringWheel"
    // registered next.
    registry.component<controllers::boat::SteeringWheel>("Controllers.Boat.SteeringWheel")
        .field("maxSteerAngle", &controllers::boat::SteeringWheel::maxSteerAngle)
        .field("releaseSpeed", &controllers::boat::SteeringWheel::releaseSpeed)
        .field("angle", &controllers::boat::SteeringWheel::angle)
        .field("normalized", &controllers::boat::SteeringWheel::normalized)
        .field("wheelBeingHeld", &controllers::boat::SteeringWheel::wheelBeingHeld)
        .field("wheelImage", &controllers::boat::SteeringWheel::wheelImage)
        .field("wheel", &controllers::boat::SteeringWheel::wheel)
        .field("steeringElementsSo", &controllers::boat::SteeringWheel::steeringElementsSo)
        .afterLoad(&controllers::boat::SteeringWheel::fillFromOwner);
    // Only the settings and the visible state are listed. rectT, centerPoint and wheelPrevAngle
    // are left to describe, and the wheel works them out itself from its element on the first
    // frame and from pointer events.
    registry.component<SteeringWheel>("SteeringWheel")
        .field("UI_Element", &SteeringWheel::UI_Element)
        .field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed)
        .field("wheelAngle", &SteeringWheel::wheelAngle)
        .field("wheelBeingHeld", &SteeringWheel::wheelBeingHeld);
    // There is nothing to list: its members are callbacks, which the wheel assigns at run time,
    // adding the relay itself if the element has none.
    registry.component<PointerRelay>("PointerRelay");
    // onEnable overwrites the three default fields with the current ones, so the current fields
    // are the ones to tune in data. These nine names match those in the controller's describe
    // method.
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
    // activeAfter is a fallback: onLoaded replaces it with the controller's
    // accelerationRestingPoint when a controller is found.
    registry.component<ShowSpeedLineBasedOnAcceleration>("ShowSpeedLineBasedOnAcceleration")
        .field("activeAfter", &ShowSpeedLineBasedOnAcceleration::activeAfter)
        .field("playerBoatController", &ShowSpeedLineBasedOnAcceleration::playerBoatController)
        .field("visualEffect", &ShowSpeedLineBasedOnAcceleration::visualEffect)
        .field("effectMultiplier", &ShowSpeedLineBasedOnAcceleration::effectMultiplier)
        .afterLoad(&ShowSpeedLineBasedOnAcceleration::fillFromScene);
    registry.component<PlayerBoat>("PlayerBoat")
        .field("boat", &PlayerBoat::boat)
        .field("speed", &PlayerBoat::speed)
        .field("rotationNormalized", &PlayerBoat::rotationNormalized)
        .field("rotationTorque", &PlayerBoat::rotationTorque)
        .field("maxLeaningAngle", &PlayerBoat::maxLeaningAngle)
        .field("rb", &PlayerBoat::rb)
        .afterLoad(&PlayerBoat::fillFromOwner);

    registry.component<CameraFollow>("CameraFollow")
        .field("target", &CameraFollow::target)
        .field("xAngle", &CameraFollow::xAngle)
        .field("yAngle", &CameraFollow::yAngle)
        .field("radius", &CameraFollow::radius)
        .field("defaultRadius", &CameraFollow::defaultRadius)
        .field("vibrateIntensity", &CameraFollow::vibrateIntensity)
        .field("vibrateDuration", &CameraFollow::vibrateDuration);
    registry.component<MiniMap>("MiniMap").field("targetSo", &MiniMap::targetSo);
    registry.component<CamOrbit>("CamOrbit")
        .field("player", &CamOrbit::player)
        .field("xAngle", &CamOrbit::xAngle)
        .field("yAngle", &CamOrbit::yAngle)
        .field("radius", &CamOrbit::radius)
        .field("speedSlider", &CamOrbit::speedSlider);
    registry.component<game_scripts::LookAtCamera>("GameScripts.LookAtCamera")
        .field("mode", &game_scripts::LookAtCamera::mode);
    registry.component<FaceTowardPlayerPartical>("FaceTowardPlayerPartical")
        .field("cam", &FaceTowardPlayerPartical::cam);
    // onCreate sets velocity and currentDistance itself, the latter to the middle of the zoom
    // range, but does not touch `position`, the pivot the camera looks at. The double c in
    // "decceleration" belongs to the data name.
    registry.component<SkyCamera>("SkyCamera")
        .field("incline", &SkyCamera::incline)
        .field("minDistance", &SkyCamera::minDistance)
        .field("maxDistance", &SkyCamera::maxDistance)
        .field("speed", &SkyCamera::speed)
        .field("acceleration", &SkyCamera::acceleration)
        .field("decceleration", &SkyCamera::decceleration)
        .field("zoomSensitivity", &SkyCamera::zoomSensitivity)
        .field("velocity", &SkyCamera::velocity)
        .field("position", &SkyCamera::position)
        .field("currentDistance", &SkyCamera::currentDistance);
    // This type comes from the hud folder, yet it is registered here with the others that hold a
    // targetSo.
    registry.component<DistanceTraveledUI>("DistanceTraveledUI")
        .field("targetSo", &DistanceTraveledUI::targetSo)
        .field("text", &DistanceTraveledUI::text);
}

} // namespace sw
