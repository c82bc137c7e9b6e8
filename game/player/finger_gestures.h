// The drag joystick: the first touch (or the primary mouse button) becomes an absolute heading,
// the direction from where the finger went down to where it is now, clockwise from screen-up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace sw {

class FingerGestures : public Component {
public:
    Vec2 inputStartPos;
    Vec2 inputCurrentPos;
    float distanceTraveled = 0;
    // Degrees in [-180, 180), clockwise from screen-up; kept when the finger lifts.
    float angle = 0;
    // (start, current, heading) at a drag's start, on each update and while the finger rests.
    Event<Vec2, Vec2, float> onInputStart;
    bool showCourser = false;
    float minSize = 1;
    float maxSize = 2;
    float minDistance = 10;
    float maxDistance = 100;
    float shrinkSpeed = 0.1f;
};

} // namespace sw
