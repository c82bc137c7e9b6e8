// Closed-form ballistics without air drag. Angles in radians, distances in world units, g is the
// magnitude of gravity. Inputs that have no trajectory (a target at distance 0, a vertical or
// downward-impossible elevation, a negative root, no segments) report "no solution" instead of
// returning not-a-number, so callers can refuse to fire.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace sw::projectile_math {

struct LaunchAngles {
    float high = 0; // the lofted arc
    float low = 0;  // the flat arc
};

// Elevations that land a shot of `speed` on a target `distance` away horizontally and `yOffset`
// above the launch point; none when the target is out of reach.
std::optional<LaunchAngles> launchAngle(float speed, float distance, float yOffset, float gravity);

// Launch speed for a fixed elevation `angle` that lands on a target `distance` away, with the launch
// point `yOffset` above the target: v = d sqrt(g) sqrt(1 / cos t) / sqrt(2 d sin t + 2 y cos t).
// None when no speed does it (distance 0, cos t <= 0, or the target above the arc's reach).
std::optional<float> launchSpeed(float distance, float yOffset, float gravity, float angle);

// Seconds until a shot launched `yOffset` above its landing point comes down.
std::optional<float> timeOfFlight(float speed, float angle, float yOffset, float gravity);

// iterations + 1 points (horizontal distance, height) along the arc, evenly spaced in distance.
// Empty when iterations < 1 or the shot has no horizontal speed.
std::vector<Vec2> projectileArcPoints(int iterations, float speed, float distance, float gravity,
                                      float angle);

} // namespace sw::projectile_math
