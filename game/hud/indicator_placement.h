// Where an indicator goes on the screen, as plain maths (screen pixels from the bottom-left).
#pragma once

#include "engine/core/math.h"

namespace sw {

struct IndicatorPlacement {
    bool inView = false;
    Vec3 position; // clamped to the border margin
    Quat rotation; // of the arrow, which is drawn pointing up
};

// The border point in direction `d` from the screen centre: the nearer of the left/right and
// top/bottom edge crossings. Zero components count as 0.01 so that both crossings stay finite.
Vec3 findArrowPosition(Vec3 halfScreen, Vec3 d);

// `screen` is the target's projection (x, y in pixels, z = depth in front of the camera);
// `size` the screen in pixels. In view (edges included): the marker sits on the target turned
// upside down; otherwise it rides the border toward the target (mirrored when behind).
IndicatorPlacement placeIndicator(Vec3 screen, Vec2 size, float border);
// The same placement with the in-view turn made once for all markers (the frame's shortcut).
IndicatorPlacement placeIndicatorQuick(Vec3 screen, Vec2 size, float border);

// The marker's scale at `distance` from the camera: 5 / distance within 0.3 .. 1 (1 at 0).
float indicatorScale(float distance);

} // namespace sw
