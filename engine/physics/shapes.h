// Collider shapes placed in the world, their bounds and mass properties (internal).
#pragma once

#include "engine/physics/physics.h"

namespace sw::physics {

// 3x3 matrix stored as columns.
struct Mat3 {
    Vec3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1};
    static Mat3 fromQuat(Quat q) { return {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()}; }
    static Mat3 diagonal(Vec3 d) { return {{d.x, 0, 0}, {0, d.y, 0}, {0, 0, d.z}}; }
    Vec3 operator*(Vec3 v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
    Mat3 operator*(const Mat3& o) const { return {*this * o.c0, *this * o.c1, *this * o.c2}; }
    Mat3 transposed() const { return {{c0.x, c1.x, c2.x}, {c0.y, c1.y, c2.y}, {c0.z, c1.z, c2.z}}; }
    // Inverse transform of a rotation matrix: v expressed in this frame.
    Vec3 transposeTimes(Vec3 v) const { return {Vec3::dot(c0, v), Vec3::dot(c1, v), Vec3::dot(c2, v)}; }
};

struct Aabb {
    Vec3 min, max;
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    Aabb merged(const Aabb& o) const { return {Vec3::min(min, o.min), Vec3::max(max, o.max)}; }
    Aabb inflated(float r) const { return {min - Vec3{r, r, r}, max + Vec3{r, r, r}}; }
};

// A collider's shape at its world pose. Spheres and capsules are a core (a point or a segment)
// plus a radius; boxes have no radius.
struct WorldShape {
    // A sphere needs only the first 44 bytes: they fit in one cache line with the collider's flags.
    ShapeType type = ShapeType::Sphere;
    Vec3 center;
    float radius = 0;        // sphere, capsule
    Vec3 segmentA, segmentB; // capsule core (both equal the centre for a sphere)
    Mat3 axes;               // world directions of the shape's local x, y, z
    Vec3 halfExtents;        // box

    Aabb bounds() const;
    // Size below which a move is short enough to be checked only where it ends.
    float thickness() const;
};

WorldShape placeShape(const ColliderDef& def, Vec3 ownerPosition, Quat ownerRotation);

// Closest point of segment [a, b] to p, and its parameter in [0, 1].
Vec3 closestOnSegment(Vec3 p, Vec3 a, Vec3 b, float* t = nullptr);
// Closest points between segments [p1, q1] and [p2, q2].
void closestBetweenSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2);
// Signed distance from p to a box (negative inside) and the outward direction of fastest growth.
float boxSignedDistance(const WorldShape& box, Vec3 p, Vec3* outwardNormal = nullptr);
// Any unit vector perpendicular to v.
Vec3 anyPerpendicular(Vec3 v);

// Diagonal inertia of the body (about its origin, in its frame) from its solid colliders; falls
// back to a unit sphere's when it has none.
Vec3 bodyInertia(const std::vector<const ColliderDef*>& colliders, float mass);

} // namespace sw::physics
