// The tracked player boat, shared through one data asset: where it is (optionally blurred so that
// everything aiming at it aims a little off) and how far it has sailed this run.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace sw {

// The tracked position with a fresh random offset on the sea plane of up to `dizzy` units;
// the exact position when dizzy is 0 or less.
Vec3 blurredTargetPosition(Vec3 tracked, float dizzy, Random& random);

// A travelled distance for display: "1.50 km" above 1000 units, else "999.99 m" (two decimals).
std::string formatTraveledDistance(float distance);

} // namespace sw
