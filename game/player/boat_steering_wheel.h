// The on-screen steering wheel: shows the wheel chosen in the shop and turns under the finger
// (or the horizontal axis), returning to 0 when let go. It publishes its angle; the boat itself
// follows the drag joystick, not the wheel.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui.h"

namespace sw {

class SteeringElementsSO;

namespace controllers::boat {

class SteeringWheel : public Component, public PointerHandler {
public:
    static void describe(TypeBuilder<SteeringWheel>& t);
    // Limit of angle both ways, degrees.
    float maxSteerAngle = 200;
    // Degrees per second back to 0 once released.
    float releaseSpeed = 300;
    // Degrees, positive clockwise on screen.
    float angle = 0;
    // angle / maxSteerAngle.
    float normalized = 0;
    bool wheelBeingHeld = false;
    Handle<Image> wheelImage;
    // What turns; the object's own rectangle when left empty.
    Handle<RectTransform> wheel;
    // Where the play start looks the wheel picture up.
    SteeringElementsSO* steeringElementsSo = nullptr;
    // Run time (in snapshots): the wheel's centre on the screen, taken at each press, and the
    // pointer's angle at the last press or drag.
    Vec2 _center;
    float _lastWheelAngle = 0;

    void onLoaded() override;

    // Shows the wheel chosen in the shop ("SteeringSelected"); a choice the catalogue no longer
    // holds shows the default wheel, with a warning.
    void onFirstFrame() override;
    void onFrame() override;
    void onPointerDown(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;

private:
    void dragTo(Vec2 pointer);
    // The frame's shortcut: the wheel is turned only when its angle or its turn changed.
    void turnQuick(Transform& t, float degrees);
    float turnedTo_ = 0;
    Quat turned_;
    bool turnReady_ = false;
};

} // namespace controllers::boat
} // namespace sw
