// The drag joystick: the first touch (or the primary mouse button) becomes an absolute heading,
// the direction from where the finger went down to where it is now, clockwise from screen-up.
//
// While dragging, a ring (growBackGround) grows with the drag length and a knob (courserImage)
// follows the finger inside it; after release the knob hides and the ring shrinks back and hides.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/ui.h"

namespace sw {

class FingerGestures : public Component {
public:
    static void describe(TypeBuilder<FingerGestures>& t);
    Vec2 inputStartPos;
    Vec2 inputCurrentPos;
    float distanceTraveled = 0;
    // Degrees in [-180, 180), clockwise from screen-up; kept when the finger lifts.
    float angle = 0;
    // (start, current, heading) at a drag's start, on each update and while the finger rests.
    Event<Vec2, Vec2, float> onInputStart;
    bool showCourser = false;
    Handle<Image> courserImage;
    Handle<Image> growBackGround;
    // Nothing happens while no canvas is set.
    Handle<Canvas> canvas;
    float minSize = 1;
    float maxSize = 2;
    float minDistance = 10;
    float maxDistance = 100;
    float shrinkSpeed = 0.1f;

    // Where the current drag length lies between minDistance and maxDistance, 0..1 (the last
    // valid ratio when the range is empty).
    float getDistanceRatio();

    void onFrame() override;

private:
    void beginDrag(Vec2 position);
    void dragTo(Vec2 current);
    void release();
    void setKnobVisible(bool visible);

    float lastRatio_ = 0;
};

} // namespace sw
