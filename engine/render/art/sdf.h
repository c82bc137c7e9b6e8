// Signed distances of 2D shapes: negative inside, positive outside, in the caller's units.
// Exact where the formula allows, so anti-aliasing from the distance stays one pixel wide.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/math.h"

namespace sw::art::sdf {

inline float circle(Vec2 p, Vec2 center, float radius) {
    return (p - center).length() - radius;
}

inline float ellipse(Vec2 p, Vec2 center, Vec2 radii) {
    // A close approximation that stays well-behaved near the axes.
    const Vec2 q{(p.x - center.x) / radii.x, (p.y - center.y) / radii.y};
    const float k0 = q.length();
    const Vec2 q2{q.x / radii.x, q.y / radii.y};
    const float k1 = q2.length();
    return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
}

inline float box(Vec2 p, Vec2 center, Vec2 halfSize, float cornerRadius = 0) {
    const Vec2 d{std::fabs(p.x - center.x) - halfSize.x + cornerRadius,
                 std::fabs(p.y - center.y) - halfSize.y + cornerRadius};
    const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.length() + std::min(std::max(d.x, d.y), 0.0f) - cornerRadius;
}

// Capsule around the segment a-b.
inline float segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a, ba = b - a;
    const float denom = Vec2::dot(ba, ba);
    const float h = denom > 0 ? clamp01(Vec2::dot(pa, ba) / denom) : 0.0f;
    return (pa - ba * h).length() - radius;
}

// Any simple polygon (convex or not).
inline float polygon(Vec2 p, std::span<const Vec2> v) {
    float d = Vec2::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * clamp01(Vec2::dot(w, e) / Vec2::dot(e, e));
        d = std::min(d, Vec2::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Heart with its point at `bottom`, about `size` tall.
inline float heart(Vec2 p, Vec2 bottom, float size) {
    Vec2 q = (p - bottom) / size;
    q.x = std::fabs(q.x);
    float d;
    if (q.y + q.x > 1.0f) {
        d = std::sqrt(Vec2::dot(q - Vec2{0.25f, 0.75f}, q - Vec2{0.25f, 0.75f})) - std::sqrt(2.0f) / 4.0f;
    } else {
        const Vec2 a = q - Vec2{0.0f, 1.0f};
        const float m = 0.5f * std::max(q.x + q.y, 0.0f);
        const Vec2 b = q - Vec2{m, m};
        d = std::sqrt(std::min(Vec2::dot(a, a), Vec2::dot(b, b))) * (q.x - q.y > 0 ? 1.0f : -1.0f);
    }
    return d * size;
}

// Annulus: the band of `thickness` centred on the outline of d.
inline float ring(float d, float thickness) {
    return std::fabs(d) - thickness * 0.5f;
}

inline float unite(float a, float b) {
    return std::min(a, b);
}
inline float subtract(float a, float b) {
    return std::max(a, -b);
}
inline float intersect(float a, float b) {
    return std::max(a, b);
}
inline float smoothUnite(float a, float b, float k) {
    const float h = clamp01(0.5f + 0.5f * (b - a) / k);
    return lerpUnclamped(b, a, h) - k * h * (1.0f - h);
}

inline Vec2 rotate(Vec2 p, float degrees) {
    const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

} // namespace sw::art::sdf
