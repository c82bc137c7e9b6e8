/*
 * Places colliders in the world and computes their bounds, thickness, closest points, signed
 * distance and inertia. placeShape fills the WorldShape that bounds, thickness and
 * boxSignedDistance read; spheres and boxes get a zero-length segment at their centre, so bounds
 * can treat a sphere as a capsule. bodyInertia works from the ColliderDef list instead, in the
 * body's own frame.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace sw::physics {

// Negative radii become zero. A sphere returns before axes and halfExtents are filled in, so
// neither describes it.
WorldShape placeShape(const ColliderDef& def, Vec3 ownerPosition, Quat ownerRotation) {
    WorldShape s;
    s.type = def.shape;
    if (def.shape == ShapeType::Sphere) {
        // Orientation does not matter to a sphere.
        s.center =
            def.position == Vec3::zero() ? ownerPosition : ownerPosition + ownerRotation * def.position;
        s.radius = std::max(def.radius, 0.0f);
        s.segmentA = s.segmentB = s.center;
        return s;
    }
    s.center = ownerPosition + ownerRotation * def.position;
    const Quat rotation = ownerRotation * def.rotation;
    s.axes = Mat3::fromQuat(rotation);
    s.halfExtents = def.halfExtents;
    s.radius = def.shape == ShapeType::Box ? 0.0f : std::max(def.radius, 0.0f);
    s.segmentA = s.segmentB = s.center;
    if (def.shape == ShapeType::Capsule) {
        // The height runs from tip to tip: height 2 and radius 0.5 leave half = 0.5. A height
        // below the diameter collapses the capsule to a sphere.
        const float half = std::max(def.height * 0.5f - s.radius, 0.0f);
        s.segmentA = s.center - s.axes.c1 * half;
        s.segmentB = s.center + s.axes.c1 * half;
    }
    return s;
}

// On each world axis the box reaches as far as its three half axes added together; with half
// extents of 1 and a 45 degree turn about z, that is about 1.414 in x and y.
Aabb WorldShape::bounds() const {
    if (type == ShapeType::Box) {
        const Vec3 e{std::fabs(axes.c0.x) * halfExtents.x + std::fabs(axes.c1.x) * halfExtents.y +
                         std::fabs(axes.c2.x) * halfExtents.z,
                     std::fabs(axes.c0.y) * halfExtents.x + std::fabs(axes.c1.y) * halfExtents.y +
                         std::fabs(axes.c2.y) * halfExtents.z,
                     std::fabs(axes.c0.z) * halfExtents.x + std::fabs(axes.c1.z) * halfExtents.y +
                         std::fabs(axes.c2.z) * halfExtents.z};
        return {center - e, center + e};
    }
    const Vec3 r{radius, radius, radius};
    return {Vec3::min(segmentA, segmentB) - r, Vec3::max(segmentA, segmentB) + r};
}

float WorldShape::thickness() const {
    if (type == ShapeType::Box) return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return radius;
}

// A segment of almost no length counts as the point a, which avoids dividing by zero. The pointer
// t may be null.
Vec3 closestOnSegment(Vec3 p, Vec3 a, Vec3 b, float* t) {
    const Vec3 ab = b - a;
    const float len2 = ab.sqrLength();
    float u = len2 > 1e-12f ? clamp01(Vec3::dot(p - a, ab) / len2) : 0.0f;
    if (t) *t = u;
    return a + ab * u;
}

void closestBetweenSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.sqrLength(), e = d2.sqrLength(), f = Vec3::dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= 1e-12f) {
        t = clamp01(f / e);
    } else {
        const float c = Vec3::dot(d1, r);
        if (e <= 1e-12f) {
            s = clamp01(-c / a);
        } else {
            const float b = Vec3::dot(d1, d2);
            const float denom = a * e - b * b;
            // Nearly parallel lines have no single closest pair, so s starts at 0 and t follows
            // from it.
            s = denom > 1e-12f ? clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t fixes an end of the second segment, so s must be found again for that
            // point. For (0,0,0) to (4,0,0) and (1,1,0) to (3,3,0), s = 0 gives t = -0.5; t
            // becomes 0 and s becomes 4/16 = 0.25, pairing (1,0,0) with (1,1,0).
            if (t < 0) {
                t = 0;
                s = clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Each part of q is how far p lies beyond a pair of faces, negative between them. Outside, the
// positive parts combine into the distance; inside, the largest q is returned, so local (0.8,0,0)
// with half extents of 1 gives -0.2. A point on the surface gives 0.
float boxSignedDistance(const WorldShape& box, Vec3 p, Vec3* outwardNormal) {
    const Vec3 local = box.axes.transposeTimes(p - box.center);
    const Vec3 q{std::fabs(local.x) - box.halfExtents.x, std::fabs(local.y) - box.halfExtents.y,
                 std::fabs(local.z) - box.halfExtents.z};
    const Vec3 outside = Vec3::max(q, Vec3::zero());
    const float outsideLength = outside.length();
    if (outsideLength > 0) {
        if (outwardNormal) {
            const Vec3 n{local.x < 0 ? -outside.x : outside.x, local.y < 0 ? -outside.y : outside.y,
                         local.z < 0 ? -outside.z : outside.z};
            *outwardNormal = box.axes * (n / outsideLength);
        }
        return outsideLength;
    }
    // Inside: the nearest face decides.
    int axis = 0;
    if (q.y > q.x) axis = 1;
    if (q.z > (axis == 0 ? q.x : q.y)) axis = 2;
    const float depth = axis == 0 ? q.x : (axis == 1 ? q.y : q.z);
    if (outwardNormal) {
        const float coordinate = axis == 0 ? local.x : (axis == 1 ? local.y : local.z);
        const Vec3 column = axis == 0 ? box.axes.c0 : (axis == 1 ? box.axes.c1 : box.axes.c2);
        *outwardNormal = coordinate < 0 ? -column : column;
    }
    return depth;
}

// The cross product vanishes for parallel vectors, so the helper axis is chosen away from v. The
// 0.57 threshold is compared with the raw x, so v should have about unit length.
Vec3 anyPerpendicular(Vec3 v) {
    const Vec3 other = std::fabs(v.x) < 0.57f ? Vec3::right() : Vec3::up();
    return Vec3::cross(v, other).normalized();
}

namespace {

struct ShapeMass {
    float volume;
    Vec3 inertiaPerMass; // diagonal, shape frame
};

ShapeMass shapeMass(const ColliderDef& def) {
    switch (def.shape) {
    case ShapeType::Sphere: {
        const float r2 = def.radius * def.radius;
        return {4.18879f * r2 * def.radius, Vec3::one() * (0.4f * r2)};
    }
    case ShapeType::Box: {
        const Vec3 h = def.halfExtents;
        return {8 * h.x * h.y * h.z,
                Vec3{h.y * h.y + h.z * h.z, h.x * h.x + h.z * h.z, h.x * h.x + h.y * h.y} / 3.0f};
    }
    case ShapeType::Capsule: {
        // A solid cylinder of the full length is close enough for game bodies.
        const float r = def.radius, h = std::max(def.height, 2 * r);
        const float across = (3 * r * r + h * h) / 12.0f;
        return {3.14159f * r * r * h, Vec3{across, 0.5f * r * r, across}};
    }
    }
    return {1, Vec3::one()};
}

} // namespace

// Mass is shared out by volume, as if all colliders had one density: volumes 1 and 3 with mass 8
// get 2 and 6. The 1e-6 floor gives even a zero-size collider a small share and keeps the divisor
// above zero.
Vec3 bodyInertia(const std::vector<const ColliderDef*>& colliders, float mass) {
    float totalVolume = 0;
    for (const ColliderDef* def : colliders)
        totalVolume += std::max(shapeMass(*def).volume, 1e-6f);
    // With no colliders the body gets the inertia of a solid sphere of radius 0.5.
    if (colliders.empty() || totalVolume <= 0) return Vec3::one() * (0.4f * 0.25f * mass);
    Vec3 inertia;
    for (const ColliderDef* def : colliders) {
        const ShapeMass sm = shapeMass(*def);
        const float m = mass * std::max(sm.volume, 1e-6f) / totalVolume;
        // Rotate the shape's diagonal into the body frame and keep the diagonal.
        const Mat3 r = Mat3::fromQuat(def->rotation);
        const Mat3 i = r * Mat3::diagonal(sm.inertiaPerMass * m) * r.transposed();
        const Vec3 d = def->position;
        // The second term shifts the inertia from the shape's centre to the body origin, by the
        // parallel axis theorem.
        inertia += Vec3{i.c0.x, i.c1.y, i.c2.z} +
                   Vec3{d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y} * m;
    }
    return Vec3::max(inertia, Vec3::one() * 1e-6f);
}

} // namespace sw::physics
