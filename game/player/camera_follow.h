// The play camera: hangs `radius` back from the tracked boat along a fixed viewing direction and
// never turns with the boat, so a drag direction on the screen is a direction on the sea.
//
// Hazards shake it through CameraFollow::vibrate(); the shake is shared by every follow camera
// of the world (it lives in the world's CameraShake asset).
#pragma once

#include "engine/core/component.h"
#include "engine/core/data_asset.h"
#include "game/data/target_so.h"
#include "game/player/camera_rig_math.h"

namespace sw {

class World;

// The shake shared by all follow cameras of one world.
class CameraShake : public DataAsset {
public:
    static void describe(TypeBuilder<CameraShake>& t);
    float intensity = 0; // radius of the random offset, world units
    float duration = 0;  // seconds left; shaking while above 0

    // The world's shake, made on first use.
    static CameraShake& of(World& world);
};

class CameraFollow : public Component {
public:
    static void describe(TypeBuilder<CameraFollow>& t);
    TargetSo* target = nullptr;
    float xAngle = 135;
    float yAngle = 180;
    // Distance this frame; reset from defaultRadius every frame.
    float radius = 100;
    // Resting distance, taken from radius when enabled.
    float defaultRadius = 100;
    // Preview values; vibrateDuration also pushes the distance out by x100 while a shake runs.
    float vibrateIntensity = 0;
    float vibrateDuration = 0;
    // Feel: the view banks a little into the boat's turns (roll only: the viewing direction and
    // so the drag directions stay fixed) and draws back a little as the boat goes faster than
    // its cruising pace (a wind push).
    float turnTilt = 2.5f;        // degrees of roll at fullTurnRate
    float fullTurnRate = 120;     // degrees per second
    float pullBack = 0.08f;       // share of the distance added at pullBackFullSpeed
    float pullBackFromSpeed = 12; // units per second (the cruising pace is 11.25)
    float pullBackFullSpeed = 24;

    // Starts (or replaces) the shake of every follow camera; a duration of 0 or less is ignored.
    static void vibrate(World& world, float duration, float intensity);

    // Places the camera on its viewing line and looks at the target (the physics-step update).
    void place();
    // Applies the designer's preview shake and places the camera (after values are edited).
    void previewEdits();

    void onEnable() override;
    void onFrame() override;
    void onPhysicsStep() override;

    // The bank (degrees) and the share of extra distance the feel gives now.
    float tilt() const { return tilt_; }
    float pullBackShare() const { return pull_; }

private:
    CameraShake& shake();
    void followMotion(Vec3 at, float yaw);
    // The frame's shortcut: the viewing turn is made once for the angles, the boat's heading and
    // the bank without the angles they do not need.
    void placeQuick(const Transform& followed, Vec3 at);
    CameraShake* shake_ = nullptr; // the world's, which lives as long as the world
    bool hasLast_ = false;
    Vec3 lastAt_;
    float lastYaw_ = 0;
    float tilt_ = 0;
    float pull_ = 0;
    FollowView view_;              // made for viewAngles_
    float viewAngles_[2] = {0, 0}; // xAngle, yAngle
    bool viewMade_ = false;
};

} // namespace sw
