// Parts of Quat::eulerAngles() alone, equal to it bit for bit, for per-frame code that needs only
// some of the three angles (each angle left out saves an arc tangent).
#pragma once

#include "engine/core/math.h"

namespace sw {

// eulerAngles().y: the heading, in degrees 0..360.
float yawOf(Quat rotation);

// eulerAngles().x and .z: the pitch and the roll, in degrees 0..360.
Vec2 pitchAndRollOf(Quat rotation);

} // namespace sw
