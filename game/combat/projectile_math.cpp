/*
 * Solves drag-free trajectories for elevation, speed, flight time and preview points, with no
 * state between calls. Range checks are mostly written negated, as in !(x > 0), because
 * comparisons with not-a-number are false and such input then takes the no-solution path.
 */
#include "game/combat/projectile_math.h"

#include <cmath>

namespace sw::projectile_math {

namespace {

bool finite(float v) {
    return std::isfinite(v);
}

} // namespace

std::optional<LaunchAngles> launchAngle(float speed, float distance, float yOffset, float gravity) {
    const float v2 = speed * speed;
    // Speed 20, distance 20, gravity 10 and no offset give k = 40000 against v2 * v2 = 160000; the
    // root is about 346, and the angles are about 75 and 15 degrees.
    const float k = gravity * (gravity * distance * distance + 2 * yOffset * v2);
    const float gd = gravity * distance;
    // A larger k would put a negative number under the root; at equality both angles coincide,
    // which is the limit of reach.
    if (!(k <= v2 * v2) || gd == 0) return std::nullopt;
    const float root = std::sqrt(v2 * v2 - k);
    LaunchAngles a{std::atan((v2 + root) / gd), std::atan((v2 - root) / gd)};
    if (!finite(a.high) || !finite(a.low)) return std::nullopt;
    return a;
}

std::optional<float> launchSpeed(float distance, float yOffset, float gravity, float angle) {
    const float c = std::cos(angle);
    // Here yOffset is positive when the launch point is higher, the opposite sign to launchAngle.
    // At 45 degrees, distance 40, gravity 10 and offset 0, the speed comes out as 20.
    const float denominator = 2 * distance * std::sin(angle) + 2 * yOffset * c;
    if (!(distance > 0) || !(c > 0) || !(denominator > 0) || !(gravity >= 0)) return std::nullopt;
    const float v = distance * std::sqrt(gravity) * std::sqrt(1 / c) / std::sqrt(denominator);
    if (!finite(v)) return std::nullopt;
    return v;
}

std::optional<float> timeOfFlight(float speed, float angle, float yOffset, float gravity) {
    const float vy = speed * std::sin(angle);
    const float under = vy * vy + 2 * gravity * yOffset;
    if (!(under >= 0) || !(gravity > 0)) return std::nullopt;
    // Adding the root picks the later crossing, on the way down: vy 10, gravity 10 and offset 15
    // give (10 + 20) / 10 = 3 seconds.
    const float t = (vy + std::sqrt(under)) / gravity;
    if (!finite(t)) return std::nullopt;
    return t;
}

std::vector<Vec2> projectileArcPoints(int iterations, float speed, float distance, float gravity,
                                      float angle) {
    const float vx = speed * std::cos(angle);
    const float vy = speed * std::sin(angle);
    std::vector<Vec2> points;
    // Time is found as x / vx, so a near-vertical shot would divide by almost nothing.
    if (iterations < 1 || !(std::fabs(vx) > 1e-6f) || !finite(vx) || !finite(vy) || !finite(distance))
        return points;
    points.reserve(std::size_t(iterations) + 1);
    for (int i = 0; i <= iterations; ++i) {
        // Computing x from i avoids accumulating rounding error: 20 iterations over 40 units give
        // 0, 2, 4 and so on to 40.
        const float x = distance / float(iterations) * float(i);
        const float t = x / vx;
        points.push_back({x, vy * t - 0.5f * gravity * t * t});
    }
    return points;
}

} // namespace sw::projectile_math
