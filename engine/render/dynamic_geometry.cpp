// Camera-facing quads and strips for sprites, particles and lines.
#include "engine/render/frame_plan.h"

namespace sw {

// Appends six vertices, two triangles sharing the bl-tr diagonal. The quad faces wherever the
// given rotation turns it; the planner passes the camera's rotation for billboards. The top edge
// gets uvMin.y because v runs downward.
void appendBillboard(Vec3 center, Vec2 size, Quat rotation, Color color, Vec2 uvMin, Vec2 uvMax,
                     std::vector<DynamicVertex>& out) {
    const Vec3 right = rotation * Vec3::right() * (size.x * 0.5f);
    const Vec3 up = rotation * Vec3::up() * (size.y * 0.5f);
    const DynamicVertex bl{center - right - up, color, {uvMin.x, uvMax.y}};
    const DynamicVertex br{center + right - up, color, {uvMax.x, uvMax.y}};
    const DynamicVertex tr{center + right + up, color, {uvMax.x, uvMin.y}};
    const DynamicVertex tl{center - right + up, color, {uvMin.x, uvMin.y}};
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

// Builds one quad per segment, 6 x (n - 1) vertices. Neighbouring quads use the same offset at
// their shared point, so bends have no gaps.
void appendLine(const LineItem& line, Vec3 cameraPosition, std::vector<DynamicVertex>& out) {
    const std::size_t n = line.points.size();
    if (n < 2) return;
    const float half = line.width * 0.5f;
    // Side offset at each point: across the local direction and the view direction.
    std::vector<Vec3> side(n);
    for (std::size_t i = 0; i < n; ++i) {
        // End points stand in for their missing neighbour, so the first and last tangents follow
        // one segment while inner ones span two.
        const Vec3 prev = line.points[i == 0 ? 0 : i - 1];
        const Vec3 next = line.points[i + 1 < n ? i + 1 : n - 1];
        Vec3 tangent = (next - prev).normalized();
        Vec3 toCamera = (cameraPosition - line.points[i]).normalized();
        Vec3 s = Vec3::cross(tangent, toCamera);
        // The cross product vanishes when the camera looks along the line or when neighbouring
        // points coincide. World up is tried next, and a fixed right vector covers a vertical or
        // zero tangent.
        if (s.sqrLength() < 1e-10f) s = Vec3::cross(tangent, Vec3::up());
        if (s.sqrLength() < 1e-10f) s = Vec3::right();
        side[i] = s.normalized() * half;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float v0 = float(i) / float(n - 1);
        const float v1 = float(i + 1) / float(n - 1);
        const DynamicVertex a{line.points[i] - side[i], line.color, {0, v0}};
        const DynamicVertex b{line.points[i] + side[i], line.color, {1, v0}};
        const DynamicVertex c{line.points[i + 1] + side[i + 1], line.color, {1, v1}};
        const DynamicVertex d{line.points[i + 1] - side[i + 1], line.color, {0, v1}};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

void appendRibbon(const RibbonItem& ribbon, Vec2 uvMin, Vec2 uvMax, std::vector<DynamicVertex>& out) {
    const std::size_t n = ribbon.points.size();
    if (n < 2) return;
    // The modulo wraps index n to the first point, which closes the loop.
    const auto at = [&](std::size_t i) -> const RibbonPoint& { return ribbon.points[i % n]; };
    // Across the path in the horizontal plane, from the neighbours on either side.
    const auto side = [&](std::size_t i) {
        // Adding n - 1 rather than subtracting 1 keeps the unsigned index from wrapping below zero
        // at i = 0.
        const Vec3 prev = ribbon.closed ? at(i + n - 1).position : at(i == 0 ? 0 : i - 1).position;
        const Vec3 next = ribbon.closed ? at(i + 1).position : at(std::min(i + 1, n - 1)).position;
        // This is the path direction turned a quarter in the XZ plane: heading (0, 0, 1) gives (1,
        // 0, 0). Height differences are dropped, so the ribbon lies flat across its width.
        Vec3 s{next.z - prev.z, 0, prev.x - next.x};
        if (s.sqrLength() < 1e-12f) s = Vec3::right();
        return s.normalized() * (at(i).width * 0.5f);
    };
    // Four points make four segments when closed and three when open.
    const std::size_t segments = ribbon.closed ? n : n - 1;
    const float u0 = uvMin.x, u1 = uvMax.x;
    Vec3 sideA = side(0);
    for (std::size_t i = 0; i < segments; ++i) {
        const Vec3 sideB = side(i + 1);
        const RibbonPoint& p = at(i);
        const RibbonPoint& q = at(i + 1);
        // The image is stretched once over the whole ribbon by segment count, not length: with
        // four segments, each takes a quarter of the v range.
        const float v0 = uvMin.y + (uvMax.y - uvMin.y) * (float(i) / float(segments));
        const float v1 = uvMin.y + (uvMax.y - uvMin.y) * (float(i + 1) / float(segments));
        const DynamicVertex a{p.position + sideA, p.color, {u0, v0}};
        const DynamicVertex b{p.position - sideA, p.color, {u1, v0}};
        const DynamicVertex c{q.position - sideB, q.color, {u1, v1}};
        const DynamicVertex d{q.position + sideB, q.color, {u0, v1}};
        out.insert(out.end(), {a, b, c, a, c, d});
        sideA = sideB;
    }
}

} // namespace sw
