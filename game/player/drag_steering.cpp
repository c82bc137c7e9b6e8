/*
 * Turns two screen points into a heading, a ring scale and a knob position, keeping nothing
 * between calls. The drag's ratio gives the ring scale, and that scale in turn limits the knob's
 * reach. After release, shrinkRingScale() and ringAtRest() are meant to be called frame by frame
 * until the ring is at rest.
 */
#include "game/player/drag_steering.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sw {

float unsignedAngleFromUp(Vec2 v) {
    return Vec2::angle(Vec2{0, 1}, v);
}

std::optional<float> headingFromDrag(Vec2 start, Vec2 current) {
    const Vec2 v = current - start;
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return std::nullopt;
    // A drag of no length has no direction; reading it as "up" would swing the boat around.
    if (v.length() < 1e-15f) return std::nullopt;
    const float u = unsignedAngleFromUp(v);
    // The angle is unsigned, so the side gives the sign: (-10, 0) becomes -90, and straight down,
    // with x at 0, becomes -180.
    return v.x > 0 ? u : -u;
}

std::optional<float> dragDistanceRatio(float dragLength, float minDistance, float maxDistance) {
    const float span = maxDistance - minDistance;
    if (span == 0.0f) return std::nullopt;
    // With limits 10 and 100, a length of 55 gives 45 / 90 = 0.5.
    const float r = (clamp(dragLength, minDistance, maxDistance) - minDistance) / span;
    if (!std::isfinite(r)) return std::nullopt;
    return clamp01(r);
}

float ringScaleForRatio(float ratio, float minSize, float maxSize) {
    return minSize + (maxSize - minSize) * ratio;
}

Vec2 knobPosition(Vec2 start, Vec2 current, float ringScale, float maxDistance) {
    const Vec2 d = current - start;
    const float len = d.length();
    const Vec2 direction = len > 1e-5f ? d / len : Vec2{};
    // At ring scale 1.5 the cap is 0.75, so with maxDistance 100 a longer drag puts the knob 75
    // from the start.
    const float k = std::min(ringScale * 0.5f, len);
    return start + direction * maxDistance * k;
}

float shrinkRingScale(float ringScale, float minSize, float shrinkSpeed, float deltaTime) {
    return std::max(minSize, ringScale - shrinkSpeed * deltaTime);
}

bool ringAtRest(float ringScale, float minSize) {
    // The tiny floor lets two zero sizes count as equal, since the comparison below is strict.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(ringScale), std::fabs(minSize)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(minSize - ringScale) < tolerance;
}

} // namespace sw
