// Turning an on-screen steering wheel: by an input axis, by circling a pointer around its centre,
// and back to rest when released. Angles in degrees, positive clockwise on screen.
#pragma once

#include "engine/core/math.h"

namespace sw {

// Moves angle toward 0 by releaseSpeed x deltaTime, landing on 0 when the step passes it.
float returnWheelToRest(float angle, float releaseSpeed, float deltaTime);

// Per-frame wheel angle under the horizontal axis h: deflections above 0.1 turn it at
// maxSteerAngle per second within the limit; otherwise a released wheel returns to rest.
float wheelAngleForAxis(float angle, float h, bool held, float maxSteerAngle, float releaseSpeed,
                        float deltaTime);

struct WheelDrag {
    float angle;        // wheel angle after the drag
    float pointerAngle; // unsigned pointer angle to remember for the next drag
};

// One pointer move around the wheel centre. Within 20 pixels of the centre the wheel does not
// turn, but the pointer angle is still remembered so no jump follows.
WheelDrag dragWheel(float angle, float lastPointerAngle, Vec2 pointer, Vec2 center);

// The older wheel's drag: it turns only more than 20 pixels from the centre and has no limit.
WheelDrag dragOlderWheel(float angle, float lastPointerAngle, Vec2 pointer, Vec2 center);

// Brings an unclamped wheel angle into -360..360 after a release.
float wrapReleasedWheelAngle(float angle);

} // namespace sw
