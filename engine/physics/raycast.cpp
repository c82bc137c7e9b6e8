/*
 * Finds where a ray first meets a sphere, capsule or box, and tells whether a still sphere
 * overlaps one. castAgainst picks a solver by shape type and grows the shape by inflate, so a
 * moving sphere becomes a ray from its centre. The capsule solver reuses the sphere for its ends,
 * and the rounded box combines boxes and capsules, passing the nearest distance so far as the next
 * limit. A solver writes hit only when it returns true, which lets these combinations keep an
 * earlier result.
 */
#include "engine/physics/raycast.h"

#include <cmath>

namespace sw::physics {
namespace {

// Solves t*t + 2*b*t + cTerm = 0 for the nearer root. The t*t term has no factor because d must
// have unit length.
bool raySphere(Vec3 o, Vec3 d, Vec3 c, float r, float maxT, ShapeHit& hit) {
    const Vec3 m = o - c;
    const float cTerm = m.sqrLength() - r * r;
    if (cTerm <= 0) return false; // starts inside
    const float b = Vec3::dot(m, d);
    // From outside, a positive b means the ray moves away from the centre, so both roots lie
    // behind the start.
    if (b > 0) return false;
    const float disc = b * b - cTerm;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxT) return false;
    hit.distance = std::max(t, 0.0f);
    hit.normal = (o + d * hit.distance - c).normalized();
    return true;
}

// Ray against a segment grown by r: the side of the cylinder, then the end caps.
bool rayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r, float maxT, ShapeHit& hit) {
    if ((o - closestOnSegment(o, a, b)).sqrLength() <= r * r) return false;
    const Vec3 axis = b - a;
    const float axisLen2 = axis.sqrLength();
    bool found = false;
    if (axisLen2 > 1e-10f) {
        const Vec3 m = o - a;
        const float md = Vec3::dot(m, axis), nd = Vec3::dot(d, axis);
        // The quadratic is scaled by axisLen2, so the axis needs no normalizing. For a = (0,0,0),
        // b = (0,4,0), r = 1, o = (-5,2,0) and d = (1,0,0): qa = 16, qb = -80, qc = 384 and disc =
        // 256, so t = 4 and s = 8, halfway along the 16.
        const float qa = axisLen2 - nd * nd;
        const float qb = axisLen2 * Vec3::dot(m, d) - md * nd;
        const float qc = axisLen2 * (m.sqrLength() - r * r) - md * md;
        // qa nears zero when the ray runs along the axis; it can then enter only through a cap.
        if (qa > 1e-10f) {
            const float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                const float t = (-qb - std::sqrt(disc)) / qa;
                const float s = md + t * nd; // position along the axis, times its length
                if (t >= 0 && t <= maxT && s >= 0 && s <= axisLen2) {
                    const Vec3 p = o + d * t;
                    hit.distance = t;
                    hit.normal = (p - (a + axis * (s / axisLen2))).normalized();
                    found = true;
                }
            }
        }
    }
    // Whole spheres can stand in for the caps: a part buried in the cylinder is never nearer than
    // the point where the ray enters the capsule.
    ShapeHit cap;
    for (const Vec3 end : {a, b}) {
        if (raySphere(o, d, end, r, found ? hit.distance : maxT, cap) &&
            (!found || cap.distance < hit.distance)) {
            hit = cap;
            found = true;
        }
    }
    return found;
}

// Slab test in the box's frame; the start must lie outside.
bool rayBox(Vec3 o, Vec3 d, const WorldShape& box, Vec3 half, float maxT, ShapeHit& hit) {
    const Vec3 lo = box.axes.transposeTimes(o - box.center);
    const Vec3 ld = box.axes.transposeTimes(d);
    const float origin[3] = {lo.x, lo.y, lo.z}, dir[3] = {ld.x, ld.y, ld.z}, h[3] = {half.x, half.y, half.z};
    float tMin = -INFINITY, tMax = INFINITY;
    int axis = -1;
    float faceSign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(origin[i]) > h[i]) inside = false;
        if (std::fabs(dir[i]) < 1e-12f) {
            if (std::fabs(origin[i]) > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - origin[i]) / dir[i], t2 = (h[i] - origin[i]) / dir[i];
        float entrySign = -1;
        // With h = 1, origin 3 and dir -1, t1 = 4 and t2 = 2; the swap makes 2 the entry, through
        // the positive face.
        if (t1 > t2) std::swap(t1, t2), entrySign = 1;
        if (t1 > tMin) tMin = t1, axis = i, faceSign = entrySign;
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // A negative tMin puts the entry behind the start; axis stays -1 when the direction is zero.
    if (inside || axis < 0 || tMin < 0 || tMin > maxT) return false;
    hit.distance = tMin;
    const Vec3 column = axis == 0 ? box.axes.c0 : (axis == 1 ? box.axes.c1 : box.axes.c2);
    hit.normal = column * faceSign;
    return true;
}

// A box grown by r in every direction: its rounded outline is the union of three slabs (the box
// grown along one axis each) and twelve edge capsules.
bool rayRoundedBox(Vec3 o, Vec3 d, const WorldShape& box, float r, float maxT, ShapeHit& hit) {
    // This must come first: a start within the rounded solid can still be outside one of its
    // pieces, which would then report a surface buried in the solid.
    if (boxSignedDistance(box, o) <= r) return false;
    bool found = false;
    ShapeHit candidate;
    const Vec3 h = box.halfExtents;
    const Vec3 grown[3] = {{h.x + r, h.y, h.z}, {h.x, h.y + r, h.z}, {h.x, h.y, h.z + r}};
    for (const Vec3& g : grown) {
        if (rayBox(o, d, box, g, found ? hit.distance : maxT, candidate)) {
            hit = candidate;
            found = true;
        }
    }
    const Vec3 ax[3] = {box.axes.c0 * h.x, box.axes.c1 * h.y, box.axes.c2 * h.z};
    for (int i = 0; i < 3; ++i) {
        const Vec3 u = ax[(i + 1) % 3], v = ax[(i + 2) % 3];
        for (const float su : {-1.0f, 1.0f})
            for (const float sv : {-1.0f, 1.0f}) {
                const Vec3 mid = box.center + u * su + v * sv;
                if (rayCapsule(o, d, mid - ax[i], mid + ax[i], r, found ? hit.distance : maxT, candidate)) {
                    hit = candidate;
                    found = true;
                }
            }
    }
    return found;
}

} // namespace

bool castAgainst(const WorldShape& shape, Vec3 origin, Vec3 direction, float inflate, float maxDistance,
                 ShapeHit& hit) {
    switch (shape.type) {
    case ShapeType::Sphere:
        return raySphere(origin, direction, shape.center, shape.radius + inflate, maxDistance, hit);
    case ShapeType::Capsule:
        return rayCapsule(origin, direction, shape.segmentA, shape.segmentB, shape.radius + inflate,
                          maxDistance, hit);
    case ShapeType::Box:
        // Growing a box rounds its edges and corners, so larger half extents alone would reach too
        // far there.
        if (inflate <= 0) return rayBox(origin, direction, shape, shape.halfExtents, maxDistance, hit);
        return rayRoundedBox(origin, direction, shape, inflate, maxDistance, hit);
    }
    return false;
}

// Contact at exactly the combined radius counts. So does a centre inside the shape, where
// castAgainst finds no hit.
bool sphereTouches(const WorldShape& shape, Vec3 center, float radius) {
    switch (shape.type) {
    case ShapeType::Sphere: {
        const float reach = shape.radius + radius;
        return (center - shape.center).sqrLength() <= reach * reach;
    }
    case ShapeType::Capsule: {
        const float reach = shape.radius + radius;
        return (center - closestOnSegment(center, shape.segmentA, shape.segmentB)).sqrLength() <=
               reach * reach;
    }
    case ShapeType::Box:
        return boxSignedDistance(shape, center) <= radius;
    }
    return false;
}

} // namespace sw::physics
