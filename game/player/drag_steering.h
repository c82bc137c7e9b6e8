// The drag joystick's maths: a heading from a finger drag, and the ring and knob that show it.
//
// Screen positions are pixels from the bottom-left, y up. Headings are degrees clockwise from
// screen-up in [-180, 180).
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace sw {

// Unsigned angle in degrees between screen-up and v; 0 when v is (nearly) zero.
float unsignedAngleFromUp(Vec2 v);

// Heading of the drag from start to current: 90 to the right, -90 to the left, 0 up, -180 down.
// Nothing for a zero-length drag or non-finite positions, so the caller keeps its last heading.
std::optional<float> headingFromDrag(Vec2 start, Vec2 current);

// Where the drag length lies between minDistance and maxDistance, 0..1. Nothing when the range
// is empty or the result is not a number, so the caller keeps what it showed last.
std::optional<float> dragDistanceRatio(float dragLength, float minDistance, float maxDistance);

// Ring scale for a ratio of the drag range.
float ringScaleForRatio(float ratio, float minSize, float maxSize);

// Knob position: from the drag start toward the finger, maxDistance times the smaller of half
// the ring scale and the drag length.
Vec2 knobPosition(Vec2 start, Vec2 current, float ringScale, float maxDistance);

// Ring scale one frame of shrinking later, never below minSize.
float shrinkRingScale(float ringScale, float minSize, float shrinkSpeed, float deltaTime);

// True once a shrinking ring has reached its rest size (then it hides).
bool ringAtRest(float ringScale, float minSize);

} // namespace sw
