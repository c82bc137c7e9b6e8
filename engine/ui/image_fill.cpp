/*
 * Builds the outline of a partly filled image and fits rectangles to an aspect ratio. Straight
 * fills return a four-point strip at once. Radial fills look up a centre, start angle and range,
 * then join the centre, the point where the sweep starts on the border, the square's corners it
 * passes and the point where it ends.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/rect_layout.h"

namespace sw {

namespace {

Vec2 direction(float degrees) {
    return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
}

// Where a ray from `from` (inside or on the edge of the unit square) leaves the square.
Vec2 exitPoint(Vec2 from, Vec2 d) {
    float t = INFINITY;
    // Near-zero components are skipped because rounding makes cos(90°) slightly off zero. From
    // corner (0,0) going up, a tiny negative x would otherwise give t = 0 and collapse the ray
    // onto the corner.
    if (d.x > 1e-6f) t = std::min(t, (1 - from.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -from.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - from.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -from.y / d.y);
    if (!std::isfinite(t)) t = 0;
    return {clamp01(from.x + d.x * t), clamp01(from.y + d.y * t)};
}

// The fan's centre, the angle the sweep starts at (math degrees, counter-clockwise from +x) and
// the full sweep, for a clockwise fill.
struct Sweep {
    Vec2 centre;
    float startDegrees;
    float range;
};

Sweep radialSweep(FillMethod method, int origin) {
    // Wraps any origin into 0..3, negatives included: 5 becomes 1 and -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
    case FillMethod::Radial90: {
        const Vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float starts[] = {90, 0, -90, 180};
        return {corners[origin], starts[origin], 90};
    }
    case FillMethod::Radial180: {
        const Vec2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float starts[] = {180, 90, 0, -90};
        return {edges[origin], starts[origin], 180};
    }
    default: {
        const float starts[] = {-90, 0, 90, 180};
        return {{0.5f, 0.5f}, starts[origin], 360};
    }
    }
}

} // namespace

std::vector<Vec2> fillFan(FillMethod method, int origin, float amount, bool clockwise) {
    amount = clamp01(amount);
    if (amount <= 0) return {};

    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        // Horizontal from the right with amount 0.25 gives lo 0.75 and hi 1.
        const bool fromFar = origin % 2 == 1;
        float lo = fromFar ? 1 - amount : 0;
        float hi = fromFar ? 1 : amount;
        if (method == FillMethod::Horizontal) return {{lo, 0}, {lo, 1}, {hi, 1}, {hi, 0}};
        return {{0, lo}, {0, hi}, {1, hi}, {1, lo}};
    }

    Sweep sweep = radialSweep(method, origin);
    const float sign = clockwise ? -1.0f : 1.0f;
    // A counter-clockwise fill starts from the other end of the same range.
    if (!clockwise) sweep.startDegrees -= sweep.range;
    const float swept = sweep.range * amount;

    // The square's corners that lie inside the sweep, in the order the sweep reaches them.
    std::vector<std::pair<float, Vec2>> corners;
    // Without these corners the fan's triangles would cut straight across them. Radial360 from the
    // top, clockwise, at 0.5 starts at 90° and sweeps 180°: (1,1) has progress 45 and (1,0) 135,
    // so both are kept, while (0,0) at 225 and (0,1) at 315 are dropped.
    for (Vec2 corner : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}}) {
        const Vec2 d = corner - sweep.centre;
        // A Radial90 centre is itself a corner and has no angle from itself.
        if (d.sqrLength() < 1e-12f) continue;
        const float angle = std::atan2(d.y, d.x) * kRad2Deg;
        const float progress = repeat(sign * (angle - sweep.startDegrees), 360);
        // Corners right at either end are left out, as the exit points already supply them.
        if (progress > 1e-4f && progress < swept - 1e-4f) corners.push_back({progress, corner});
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Vec2> fan{sweep.centre, exitPoint(sweep.centre, direction(sweep.startDegrees))};
    for (const auto& [progress, corner] : corners)
        fan.push_back(corner);
    // A full Radial360 ends where it began, which closes the fan.
    fan.push_back(exitPoint(sweep.centre, direction(sweep.startDegrees + sign * swept)));
    return fan;
}

Rect fitAspect(const Rect& rect, float aspect) {
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float w = rect.width;
    float h = w / aspect;
    // A square in a 200 x 100 rectangle starts as 200 x 200, is too tall, and becomes 100 x 100
    // moved right by 50.
    if (h > rect.height) {
        h = rect.height;
        w = h * aspect;
    }
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

Rect coverAspect(const Rect& rect, float aspect) {
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float w = rect.width;
    float h = w / aspect;
    // The opposite test to fitAspect: the same square stays 200 x 200 and starts 50 below the
    // rectangle.
    if (h < rect.height) {
        h = rect.height;
        w = h * aspect;
    }
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

} // namespace sw
