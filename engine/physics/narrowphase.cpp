#include "engine/physics/narrowphase.h"

#include <algorithm>
#include <cmath>

namespace sw::physics {
namespace {

// Two cores that are points, each with a radius: the sphere-sphere case and the closest-feature
// case of capsules.
bool collideRoundPoints(Vec3 a, float ra, Vec3 b, float rb, Manifold& out) {
    const Vec3 d = b - a;
    const float dist2 = d.sqrLength();
    const float reach = ra + rb;
    // Comparing squares spares misses the square root. Shapes that just touch pass, with depth 0.
    if (dist2 > reach * reach) return false;
    const float dist = std::sqrt(dist2);
    // Coinciding centres give no direction, so up is used rather than dividing by zero.
    out.normal = dist > 1e-6f ? d / dist : Vec3::up();
    const Vec3 surfaceA = a + out.normal * ra;
    const Vec3 surfaceB = b - out.normal * rb;
    // With radii of 1 and centres 1.5 apart, the surfaces lie at 1 and 0.5 along the normal, so
    // the point is at 0.75 and the depth 0.5.
    out.add((surfaceA + surfaceB) * 0.5f, reach - dist);
    return true;
}

bool collideCapsules(const WorldShape& a, const WorldShape& b, Manifold& out) {
    Vec3 ca, cb;
    closestBetweenSegments(a.segmentA, a.segmentB, b.segmentA, b.segmentB, ca, cb);
    const float reach = a.radius + b.radius;
    const Vec3 d = cb - ca;
    const float dist2 = d.sqrLength();
    if (dist2 > reach * reach) return false;
    const float dist = std::sqrt(dist2);
    Vec3 normal;
    if (dist > 1e-6f) {
        normal = d / dist;
    } else {
        // The cores cross, so their offset gives no direction; the normal perpendicular to both is
        // used instead. Parallel cores have no such cross product and take any perpendicular of a,
        // and a core without length ends at up. The 0.5 tests tell a unit vector from a failed
        // one.
        normal = Vec3::cross(a.segmentB - a.segmentA, b.segmentB - b.segmentA).normalized();
        if (normal.sqrLength() < 0.5f) normal = anyPerpendicular((a.segmentB - a.segmentA).normalized());
        if (normal.sqrLength() < 0.5f) normal = Vec3::up();
    }
    out.normal = normal;
    // a's surface lies a.radius from ca, and half the overlap back from it is the middle.
    out.add(ca + normal * (a.radius - (reach - dist) * 0.5f), reach - dist);
    // Lying side by side, the ends give the contact its length so the pair does not rock.
    const Vec3 ends[4][2] = {{a.segmentA, closestOnSegment(a.segmentA, b.segmentA, b.segmentB)},
                             {a.segmentB, closestOnSegment(a.segmentB, b.segmentA, b.segmentB)},
                             {closestOnSegment(b.segmentA, a.segmentA, a.segmentB), b.segmentA},
                             {closestOnSegment(b.segmentB, a.segmentA, a.segmentB), b.segmentB}};
    for (const auto& end : ends) {
        const Vec3 e = end[1] - end[0];
        const float len = e.length();
        // An end counts only if it is within reach and its own direction is within about 11
        // degrees of the main normal, because all points share that normal. Crossed capsules
        // therefore keep just their closest point.
        if (len > reach || len < 1e-6f || Vec3::dot(e / len, normal) < 0.98f) continue;
        // Skips an end within 0.01 of the main point, which would only repeat it.
        if ((end[0] - ca).sqrLength() < 1e-4f) continue;
        out.add(end[0] + normal * (a.radius - (reach - len) * 0.5f), reach - len);
    }
    return true;
}

// Box against a round shape whose core is a segment (a point for a sphere). The normal points from
// the box toward the round shape.
bool collideBoxRound(const WorldShape& box, const WorldShape& round, Manifold& out) {
    const Vec3 a = round.segmentA, ab = round.segmentB - round.segmentA;
    // The round shape touches the box when this distance, at the best t on its core, is no more
    // than its radius.
    auto distanceAt = [&](float t) { return boxSignedDistance(box, a + ab * t); };
    float t = 0;
    if (ab.sqrLength() > 1e-10f) {
        // The signed distance to a box is convex, so along the segment it has one minimum.
        float lo = 0, hi = 1;
        constexpr float kGolden = 0.618034f;
        // Golden-section search: lo < x1 < x2 < hi holds throughout, and the side with the higher
        // sample is cut off. The ratio makes the surviving sample fall where the next round needs
        // it, so each round measures just one new distance. After 24 rounds the interval is about
        // 0.00001 of the segment.
        float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
        float f1 = distanceAt(x1), f2 = distanceAt(x2);
        for (int i = 0; i < 24; ++i) {
            if (f1 < f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - kGolden * (hi - lo);
                f1 = distanceAt(x1);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + kGolden * (hi - lo);
                f2 = distanceAt(x2);
            }
        }
        t = (lo + hi) * 0.5f;
        // The search only approaches the ends, so they are tested directly. On a tie, as with a
        // capsule lying flat on a face, the start wins, and the far end is added further down as a
        // second point.
        if (distanceAt(0) <= distanceAt(t)) t = 0;
        if (distanceAt(1) < distanceAt(t)) t = 1;
    }
    const Vec3 core = a + ab * t;
    Vec3 normal;
    const float sd = boxSignedDistance(box, core, &normal);
    if (sd > round.radius) return false;
    out.normal = normal;
    // Measured back from the core, the box surface is at sd and the round surface at the radius,
    // so their middle is at the average. Radius 0.5 and sd 0.3 give 0.4 back and depth 0.2. A core
    // inside the box has a negative sd, and the depth then exceeds the radius.
    out.add(core - normal * ((round.radius + sd) * 0.5f), round.radius - sd);
    if (round.type == ShapeType::Capsule) {
        for (const float end : {0.0f, 1.0f}) {
            // An end close to t is already covered by the first point. Any other must see the box
            // from nearly the same side, within about 18 degrees, since it is stored under the
            // shared normal.
            if (std::fabs(end - t) < 0.05f) continue;
            Vec3 endNormal;
            const Vec3 p = a + ab * end;
            const float endSd = boxSignedDistance(box, p, &endNormal);
            if (endSd <= round.radius && Vec3::dot(endNormal, normal) > 0.95f)
                out.add(p - normal * ((round.radius + endSd) * 0.5f), round.radius - endSd);
        }
    }
    return true;
}

Vec3 axisOf(const Mat3& m, int i) {
    return i == 0 ? m.c0 : (i == 1 ? m.c1 : m.c2);
}
float component(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// Keeps the four points that span the contact best: the deepest, the one farthest from it, and
// the two that widen the patch most.
void reduceToFour(const ContactPoint* points, int count, Manifold& out) {
    if (count <= 4) {
        for (int i = 0; i < count; ++i)
            out.add(points[i].point, points[i].depth);
        return;
    }
    // -1 marks a free slot. isChosen reads the slots as they fill, so the searches must run in
    // this order, each building on the points picked before.
    int chosen[4] = {0, -1, -1, -1};
    for (int i = 1; i < count; ++i)
        if (points[i].depth > points[chosen[0]].depth) chosen[0] = i;
    auto isChosen = [&](int i) {
        return i == chosen[0] || i == chosen[1] || i == chosen[2] || i == chosen[3];
    };
    // Starting below 0 lets even a coinciding point, at distance 0, win. With more than four
    // points, each search thus fills its slot and no -1 reaches the last loop.
    float best = -1;
    for (int i = 0; i < count; ++i) {
        const float d = (points[i].point - points[chosen[0]].point).sqrLength();
        if (!isChosen(i) && d > best) best = d, chosen[1] = i;
    }
    const Vec3 p0 = points[chosen[0]].point, p1 = points[chosen[1]].point;
    best = -1;
    for (int i = 0; i < count; ++i) {
        // The squared cross product grows with the triangle's area, which is enough for ranking.
        const float area = Vec3::cross(p1 - p0, points[i].point - p0).sqrLength();
        if (!isChosen(i) && area > best) best = area, chosen[2] = i;
    }
    const Vec3 centroid = (p0 + p1 + points[chosen[2]].point) / 3.0f;
    best = -1;
    for (int i = 0; i < count; ++i) {
        const float d = (points[i].point - centroid).sqrLength();
        if (!isChosen(i) && d > best) best = d, chosen[3] = i;
    }
    for (const int i : chosen)
        out.add(points[i].point, points[i].depth);
}

// Reference face on `ref` with outward normal `n` (along its axis `axis`); the incident face of
// `inc` is clipped against it.
void boxFaceContact(const WorldShape& ref, const WorldShape& inc, Vec3 n, int axis, Manifold& out) {
    // Incident face: the face of inc most opposed to n.
    int incAxis = 0;
    float bestDot = 0;
    for (int j = 0; j < 3; ++j) {
        const float d = std::fabs(Vec3::dot(axisOf(inc.axes, j), n));
        if (d > bestDot) bestDot = d, incAxis = j;
    }
    const Vec3 incNormalAxis = axisOf(inc.axes, incAxis);
    // Of the two faces on this axis, takes the one looking against n, toward the reference box.
    const Vec3 incFaceNormal = Vec3::dot(incNormalAxis, n) > 0 ? -incNormalAxis : incNormalAxis;
    const Vec3 incCenter = inc.center + incFaceNormal * component(inc.halfExtents, incAxis);
    const int i1 = (incAxis + 1) % 3, i2 = (incAxis + 2) % 3;
    const Vec3 u = axisOf(inc.axes, i1) * component(inc.halfExtents, i1);
    const Vec3 v = axisOf(inc.axes, i2) * component(inc.halfExtents, i2);

    // The corners go around the face in order, so neighbours in the array are edges; the clipping
    // relies on this.
    Vec3 polygon[8] = {incCenter + u + v, incCenter - u + v, incCenter - u - v, incCenter + u - v};
    int count = 4;
    Vec3 clipped[8];
    // Clips against the four side planes of the reference face, the positive and negative side of
    // one axis and then of the other.
    for (int side = 0; side < 4; ++side) {
        const int k = side < 2 ? (axis + 1) % 3 : (axis + 2) % 3;
        const Vec3 planeNormal = axisOf(ref.axes, k) * (side % 2 == 0 ? 1.0f : -1.0f);
        const float planeOffset = Vec3::dot(planeNormal, ref.center) + component(ref.halfExtents, k);
        int next = 0;
        for (int i = 0; i < count; ++i) {
            const Vec3 p = polygon[i], q = polygon[(i + 1) % count];
            const float dp = Vec3::dot(planeNormal, p) - planeOffset;
            const float dq = Vec3::dot(planeNormal, q) - planeOffset;
            if (dp <= 0 && next < 8) clipped[next++] = p;
            // An edge crossing the plane adds its crossing point: dp = -1 and dq = 3 give 1 / 4 of
            // the way from p to q. The signs differ here, so dp - dq is never 0. A corner exactly
            // on the plane can be added twice, and the tests on next keep the array within bounds.
            if ((dp < 0) != (dq < 0) && next < 8) clipped[next++] = p + (q - p) * (dp / (dp - dq));
        }
        count = next;
        std::copy(clipped, clipped + count, polygon);
        if (count == 0) break;
    }
    const Vec3 refCenter = ref.center + n * component(ref.halfExtents, axis);
    ContactPoint found[8];
    int foundCount = 0;
    for (int i = 0; i < count; ++i) {
        const float separation = Vec3::dot(polygon[i] - refCenter, n);
        // Only corners at or below the reference face touch. One with separation -0.2 is moved 0.1
        // along n to the middle and gets depth 0.2.
        if (separation <= 0) found[foundCount++] = {polygon[i] - n * (separation * 0.5f), -separation};
    }
    reduceToFour(found, foundCount, out);
}

// How far two boxes' shadows on a unit axis overlap (below zero: a gap between them), where
// `distance` is the offset of b's centre from a's along the axis. Inlined into both of its
// callers, as the arithmetic of the contact test always was.
[[gnu::always_inline]] inline float overlapAlong(const WorldShape& a, const WorldShape& b, Vec3 axis,
                                                 float distance) {
    const float ra = a.halfExtents.x * std::fabs(Vec3::dot(a.axes.c0, axis)) +
                     a.halfExtents.y * std::fabs(Vec3::dot(a.axes.c1, axis)) +
                     a.halfExtents.z * std::fabs(Vec3::dot(a.axes.c2, axis));
    const float rb = b.halfExtents.x * std::fabs(Vec3::dot(b.axes.c0, axis)) +
                     b.halfExtents.y * std::fabs(Vec3::dot(b.axes.c1, axis)) +
                     b.halfExtents.z * std::fabs(Vec3::dot(b.axes.c2, axis));
    return ra + rb - std::fabs(distance);
}

bool collideBoxes(const WorldShape& a, const WorldShape& b, Manifold& out) {
    const Vec3 t = b.center - a.center;
    float bestOverlap = INFINITY;
    int bestKind = -1; // 0 face of a, 1 face of b, 2 edge pair
    int bestI = 0, bestJ = 0;
    Vec3 bestAxis;
    auto test = [&](Vec3 axis, int kind, int i, int j) {
        const float len2 = axis.sqrLength();
        if (len2 < 1e-8f) return true;
        axis = axis / std::sqrt(len2);
        const float distance = Vec3::dot(t, axis);
        const float overlap = overlapAlong(a, b, axis, distance);
        if (overlap < 0) return false;
        // Faces win near-ties with edges: their contacts are steadier.
        const float biased = kind == 2 ? overlap * 1.05f + 1e-4f : overlap;
        if (biased < bestOverlap) {
            bestOverlap = biased;
            bestKind = kind;
            bestI = i;
            bestJ = j;
            bestAxis = distance < 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(axisOf(a.axes, i), 0, i, 0)) return false;
    for (int j = 0; j < 3; ++j)
        if (!test(axisOf(b.axes, j), 1, 0, j)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(Vec3::cross(axisOf(a.axes, i), axisOf(b.axes, j)), 2, i, j)) return false;

    out.normal = bestAxis;
    if (bestKind == 0) {
        boxFaceContact(a, b, bestAxis, bestI, out);
    } else if (bestKind == 1) {
        boxFaceContact(b, a, -bestAxis, bestJ, out);
    } else {
        const float overlap = (bestOverlap - 1e-4f) / 1.05f;
        Vec3 pa = a.center, pb = b.center;
        for (int k = 0; k < 3; ++k) {
            if (k != bestI) {
                const Vec3 ak = axisOf(a.axes, k);
                pa += ak * (component(a.halfExtents, k) * sign(Vec3::dot(ak, bestAxis)));
            }
            if (k != bestJ) {
                const Vec3 bk = axisOf(b.axes, k);
                pb -= bk * (component(b.halfExtents, k) * sign(Vec3::dot(bk, bestAxis)));
            }
        }
        const Vec3 ea = axisOf(a.axes, bestI) * component(a.halfExtents, bestI);
        const Vec3 eb = axisOf(b.axes, bestJ) * component(b.halfExtents, bestJ);
        Vec3 ca, cb;
        closestBetweenSegments(pa - ea, pa + ea, pb - eb, pb + eb, ca, cb);
        out.add((ca + cb) * 0.5f, overlap);
    }
    if (out.count == 0) {
        // Clipping lost every point to rounding: fall back to the middle of the overlap.
        out.add((a.center + b.center) * 0.5f, std::max(bestOverlap, 0.0f));
    }
    return true;
}

// Whether the centre of `inner` lies inside `outer` by more than rounding could ever blur: then no
// axis can part the two boxes (along any unit axis the centres are closer than outer's half
// width, by at least the margin), so the axis tests would all find them overlapping.
bool centreDeepInside(const WorldShape& inner, const WorldShape& outer) {
    const Vec3 local = outer.axes.transposeTimes(inner.center - outer.center);
    const Vec3 h = outer.halfExtents, hi = inner.halfExtents;
    const float margin = 1e-4f * (std::fabs(local.x) + std::fabs(local.y) + std::fabs(local.z) + h.x + h.y +
                                  h.z + hi.x + hi.y + hi.z);
    return std::fabs(local.x) <= h.x - margin && std::fabs(local.y) <= h.y - margin &&
           std::fabs(local.z) <= h.z - margin;
}

// The answer of collideBoxes without its contact points: the same axis tests, in the same
// arithmetic, stopping at the first that parts the boxes.
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
    if (centreDeepInside(a, b) || centreDeepInside(b, a)) return true;
    const Vec3 t = b.center - a.center;
    auto parts = [&](Vec3 axis) {
        const float len2 = axis.sqrLength();
        if (len2 < 1e-8f) return false;
        axis = axis / std::sqrt(len2);
        return overlapAlong(a, b, axis, Vec3::dot(t, axis)) < 0;
    };
    for (int i = 0; i < 3; ++i)
        if (parts(axisOf(a.axes, i)) || parts(axisOf(b.axes, i))) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (parts(Vec3::cross(axisOf(a.axes, i), axisOf(b.axes, j)))) return false;
    return true;
}

// Swapping the shapes reverses only the normal; a midway point and its depth are the same from
// both sides.
void flip(Manifold& m) {
    m.normal = -m.normal;
}

} // namespace

// Kept whole (not folded into overlaps), so the box test stays inside it as it always was.
[[gnu::noinline]] bool collide(const WorldShape& a, const WorldShape& b, Manifold& out) {
    out.count = 0;
    const bool aBox = a.type == ShapeType::Box, bBox = b.type == ShapeType::Box;
    if (!aBox && !bBox) {
        if (a.type == ShapeType::Sphere && b.type == ShapeType::Sphere)
            return collideRoundPoints(a.center, a.radius, b.center, b.radius, out);
        if (a.type == ShapeType::Sphere)
            return collideRoundPoints(a.center, a.radius, closestOnSegment(a.center, b.segmentA, b.segmentB),
                                      b.radius, out);
        if (b.type == ShapeType::Sphere)
            return collideRoundPoints(closestOnSegment(b.center, a.segmentA, a.segmentB), a.radius, b.center,
                                      b.radius, out);
        return collideCapsules(a, b, out);
    }
    if (aBox && bBox) return collideBoxes(a, b, out);
    if (aBox) return collideBoxRound(a, b, out);
    if (!collideBoxRound(b, a, out)) return false;
    flip(out);
    return true;
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.type == ShapeType::Box && b.type == ShapeType::Box) return boxesOverlap(a, b);
    Manifold ignored;
    return collide(a, b, ignored);
}

} // namespace sw::physics
