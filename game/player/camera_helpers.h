// Small camera helpers around the play camera: an orbiting camera driven by a slider, objects
// that face the main camera, and a free camera flown with the keyboard and the mouse wheel.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace sw {

// Circles `player` at `radius`, turning its yaw by the slider's value every frame.
class CamOrbit : public Component {
public:
    Handle<GameObject> player;
    float xAngle = 0;
    float yAngle = 0;
    float radius = 0;
    Handle<Slider> speedSlider;

    void onFrame() override;
};

namespace game_scripts {

// Turns its object toward or away from the main camera after every frame's updates.
class LookAtCamera : public Component {
public:
    enum class Mode { LookAt = 0, LootAtInverted = 1, CameraForward = 2, CameraForwardInverted = 3 };
    Mode mode = Mode::LookAt;

    void onLateFrame() override;
};

} // namespace game_scripts

// Turns its object (typically an effect) toward the main camera every frame.
class FaceTowardPlayerPartical : public Component {
public:
    Handle<Camera> cam;

    void onFirstFrame() override;
    void onFrame() override;
};

// A development camera flown with the horizontal and vertical axes around a pivot, zoomed with
// the mouse wheel between minDistance and maxDistance.
class SkyCamera : public Component {
public:
    float incline = 45;
    float minDistance = 10;
    float maxDistance = 50;
    float speed = 10;
    float acceleration = 50;
    float decceleration = 70;
    float zoomSensitivity = 1;
    Vec3 velocity;
    Vec3 position;
    float currentDistance = 0;

    void onCreate() override;
    void onFrame() override;
};

} // namespace sw
