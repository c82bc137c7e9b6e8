/*
 * Gives the registry the name and C++ type of everything this folder offers to data: one
 * enumeration, two shared assets and a run of components. It keeps no state and does nothing
 * beyond calls on the registry it is handed. The template argument of each call selects the type,
 * and the string is the name it is registered under.
 */
#include "game/player/game_player_types.h"

#include "engine/data/registry.h"
#include "game/data/target_so.h"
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

void registerGamePlayerTypes(Registry& registry) {
    // The strings are separate from the enumerator names, so renaming an enumerator does not
    // change what data must write. That includes the spelling LootAtInverted, which text and
    // enumerator share.
    registry.enumeration<game_scripts::LookAtCamera::Mode>(
        "LookAtCamera.Mode",
        {{"LookAt", game_scripts::LookAtCamera::Mode::LookAt},
         {"LootAtInverted", game_scripts::LookAtCamera::Mode::LootAtInverted},
         {"CameraForward", game_scripts::LookAtCamera::Mode::CameraForward},
         {"CameraForwardInverted", game_scripts::LookAtCamera::Mode::CameraForwardInverted}});

    // Assets go through their own call, apart from the components: several components hold a plain
    // pointer to the same TargetSo.
    registry.asset<TargetSo>("TargetSo");
    registry.asset<CameraShake>("CameraShake");
    registry.component<SetTarget>("SetTarget");
    registry.component<SelectAndPlayBoatAndMusic>("SelectAndPlayBoatAndMusic");
    registry.component<TurnBack>("TurnBack");
    registry.component<FingerGestures>("FingerGestures");
    registry.component<ShowTouchBasedOnFigureGesture>("ShowTouchBasedOnFigureGesture");
    // Two different classes are called SteeringWheel, one in controllers::boat and one directly in
    // sw. The longer string keeps their registered names apart.
    registry.component<controllers::boat::SteeringWheel>("Controllers.Boat.SteeringWheel");
    registry.component<SteeringWheel>("SteeringWheel");
    registry.component<PointerRelay>("PointerRelay");
    registry.component<PlayerBoatController>("PlayerBoatController");
    registry.component<ShowSpeedLineBasedOnAcceleration>("ShowSpeedLineBasedOnAcceleration");
    registry.component<PlayerBoat>("PlayerBoat");
    registry.component<CameraFollow>("CameraFollow");
    registry.component<MiniMap>("MiniMap");
    registry.component<CamOrbit>("CamOrbit");
    // This name carries a prefix as well, so data must refer to it in full as
    // GameScripts.LookAtCamera.
    registry.component<game_scripts::LookAtCamera>("GameScripts.LookAtCamera");
    registry.component<FaceTowardPlayerPartical>("FaceTowardPlayerPartical");
    registry.component<SkyCamera>("SkyCamera");
}

} // namespace sw
