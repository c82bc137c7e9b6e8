#include "engine/physics/contact_solver.h"

#include <algorithm>
#include <cmath>

namespace sw::physics {
namespace {

// Overlap left in place so resting contacts stay touching from step to step.
constexpr float kSlop = 0.01f;
constexpr float kCorrection = 0.8f;
// A remembered point warm starts a new one this close to it (squared units).
constexpr float kSamePointSqr = 0.1f * 0.1f;

using FlatRow = ContactSolver::FlatRow;
using FlatPoint = ContactSolver::FlatPoint;
using PlanarPoint = ContactSolver::PlanarPoint;
using Row = ContactSolver::Row;
using Point = ContactSolver::Point;

// Two tangents across the normal; on a flat sea the first one lies on the sea plane, so the second
// is vertical and drops out for bodies held at their height.
void tangentsOf(Vec3 n, Vec3& t1, Vec3& t2) {
    const Vec3 flat = Vec3::cross(Vec3::up(), n);
    const float flatSqr = flat.sqrLength();
    t1 = flatSqr > 0.01f ? flat * (1.0f / std::sqrt(flatSqr)) : anyPerpendicular(n);
    t2 = Vec3::cross(n, t1);
}

// ------------------------------------------------------------------------------------------------
// Points of bodies that do not turn

void setUpFlatRow(FlatRow& row, const SolverBody& a, const SolverBody& b, Vec3 dir) {
    row.direction = dir;
    const float k =
        Vec3::dot(Vec3::scale(a.linearFactor, dir), dir) + Vec3::dot(Vec3::scale(b.linearFactor, dir), dir);
    row.mass = k > 1e-12f ? 1.0f / k : 0.0f;
    row.impulse = 0;
}

inline void pushFlat(Vec3 dir, SolverBody& a, SolverBody& b, float impulse) {
    const Vec3 p = dir * impulse;
    a.velocity -= Vec3::scale(a.linearFactor, p);
    b.velocity += Vec3::scale(b.linearFactor, p);
}

// One friction row on velocities held in registers: each row needs the last one's result, and a
// round trip through memory would add its latency to every row.
inline void solveFlatFriction(FlatRow& t, Vec3& va, Vec3& vb, Vec3 fa, Vec3 fb, float limit) {
    if (t.mass == 0) return;
    const float old = t.impulse;
    t.impulse = clamp(old - t.mass * Vec3::dot(vb - va, t.direction), -limit, limit);
    const Vec3 p = t.direction * (t.impulse - old);
    va -= Vec3::scale(fa, p);
    vb += Vec3::scale(fb, p);
}

inline void solveFlat(FlatPoint& c, SolverBody& a, SolverBody& b) {
    Vec3 va = a.velocity, vb = b.velocity;
    const Vec3 fa = a.linearFactor, fb = b.linearFactor;
    // Friction first, bounded by the normal impulse found so far.
    const float limit = c.friction * c.normal.impulse;
    solveFlatFriction(c.tangent1, va, vb, fa, fb, limit);
    solveFlatFriction(c.tangent2, va, vb, fa, fb, limit);
    FlatRow& n = c.normal;
    const float old = n.impulse;
    n.impulse = std::max(old + n.mass * (c.targetSpeed - Vec3::dot(vb - va, n.direction)), 0.0f);
    const Vec3 p = n.direction * (n.impulse - old);
    a.velocity = va - Vec3::scale(fa, p);
    b.velocity = vb + Vec3::scale(fb, p);
}

inline void solveFlatPseudo(FlatPoint& c, SolverBody& a, SolverBody& b) {
    const FlatRow& n = c.normal;
    const float old = c.pseudoImpulse;
    c.pseudoImpulse =
        std::max(old + n.mass * (c.bias - Vec3::dot(b.pseudoVelocity - a.pseudoVelocity, n.direction)), 0.0f);
    const Vec3 p = n.direction * (c.pseudoImpulse - old);
    a.pseudoVelocity -= Vec3::scale(a.linearFactor, p);
    b.pseudoVelocity += Vec3::scale(b.linearFactor, p);
}

// ------------------------------------------------------------------------------------------------
// Points on the sea plane

inline float inverseOr0(float k) {
    return k > 1e-12f ? 1.0f / k : 0.0f;
}

// Both rows on the horizontal velocities, kept in registers between them. A row that cannot act
// has mass 0 and an impulse that stays 0, so it needs no test.
inline void solvePlanar(PlanarPoint& c, SolverBody& a, SolverBody& b) {
    float ax = a.velocity.x, az = a.velocity.z, bx = b.velocity.x, bz = b.velocity.z;
    const float fax = a.linearFactor.x, faz = a.linearFactor.z;
    const float fbx = b.linearFactor.x, fbz = b.linearFactor.z;
    const float nx = c.nx, nz = c.nz;
    const float limit = c.friction * c.normalImpulse;
    const float oldT = c.tangentImpulse;
    c.tangentImpulse = clamp(oldT - c.tangentMass * ((bx - ax) * nz - (bz - az) * nx), -limit, limit);
    const float dt = c.tangentImpulse - oldT;
    ax -= fax * nz * dt, az += faz * nx * dt;
    bx += fbx * nz * dt, bz -= fbz * nx * dt;
    const float oldN = c.normalImpulse;
    c.normalImpulse =
        std::max(oldN + c.normalMass * (c.targetSpeed - ((bx - ax) * nx + (bz - az) * nz)), 0.0f);
    const float dn = c.normalImpulse - oldN;
    a.velocity.x = ax - fax * nx * dn, a.velocity.z = az - faz * nz * dn;
    b.velocity.x = bx + fbx * nx * dn, b.velocity.z = bz + fbz * nz * dn;
}

inline void solvePlanarPseudo(PlanarPoint& c, SolverBody& a, SolverBody& b) {
    const float nx = c.nx, nz = c.nz;
    const float old = c.pseudoImpulse;
    const float speed =
        (b.pseudoVelocity.x - a.pseudoVelocity.x) * nx + (b.pseudoVelocity.z - a.pseudoVelocity.z) * nz;
    c.pseudoImpulse = std::max(old + c.normalMass * (c.bias - speed), 0.0f);
    const float d = c.pseudoImpulse - old;
    a.pseudoVelocity.x -= a.linearFactor.x * nx * d, a.pseudoVelocity.z -= a.linearFactor.z * nz * d;
    b.pseudoVelocity.x += b.linearFactor.x * nx * d, b.pseudoVelocity.z += b.linearFactor.z * nz * d;
}

// ------------------------------------------------------------------------------------------------
// Points where a body turns

void setUpRow(Row& row, const SolverBody& a, const SolverBody& b, Vec3 rA, Vec3 rB, Vec3 dir) {
    row.direction = dir;
    row.linearA = Vec3::scale(a.linearFactor, dir);
    row.linearB = Vec3::scale(b.linearFactor, dir);
    row.angularA = Vec3::cross(rA, dir);
    row.angularB = Vec3::cross(rB, dir);
    row.turnA = a.inverseInertia * row.angularA;
    row.turnB = b.inverseInertia * row.angularB;
    const float k = Vec3::dot(row.linearA, dir) + Vec3::dot(row.linearB, dir) +
                    Vec3::dot(row.turnA, row.angularA) + Vec3::dot(row.turnB, row.angularB);
    row.mass = k > 1e-12f ? 1.0f / k : 0.0f;
    row.impulse = 0;
}

// Separation speed along the row (b away from a).
inline float rowSpeed(const Row& row, const SolverBody& a, const SolverBody& b) {
    return Vec3::dot(b.velocity - a.velocity, row.direction) + Vec3::dot(b.angularVelocity, row.angularB) -
           Vec3::dot(a.angularVelocity, row.angularA);
}

inline void push(const Row& row, SolverBody& a, SolverBody& b, float impulse) {
    a.velocity -= row.linearA * impulse;
    b.velocity += row.linearB * impulse;
    a.angularVelocity -= row.turnA * impulse;
    b.angularVelocity += row.turnB * impulse;
}

inline void solveFriction(Row& t, SolverBody& a, SolverBody& b, float limit) {
    if (t.mass == 0) return;
    const float old = t.impulse;
    t.impulse = clamp(old - t.mass * rowSpeed(t, a, b), -limit, limit);
    push(t, a, b, t.impulse - old);
}

inline void solveTurning(Point& c, SolverBody& a, SolverBody& b) {
    const float limit = c.friction * c.normal.impulse;
    solveFriction(c.tangent1, a, b, limit);
    solveFriction(c.tangent2, a, b, limit);
    Row& n = c.normal;
    const float old = n.impulse;
    n.impulse = std::max(old + n.mass * (c.targetSpeed - rowSpeed(n, a, b)), 0.0f);
    push(n, a, b, n.impulse - old);
}

inline void solveTurningPseudo(Point& c, SolverBody& a, SolverBody& b) {
    const Row& n = c.normal;
    const float v = Vec3::dot(b.pseudoVelocity - a.pseudoVelocity, n.direction) +
                    Vec3::dot(b.pseudoAngularVelocity, n.angularB) -
                    Vec3::dot(a.pseudoAngularVelocity, n.angularA);
    const float old = c.pseudoImpulse;
    c.pseudoImpulse = std::max(old + n.mass * (c.bias - v), 0.0f);
    const float d = c.pseudoImpulse - old;
    a.pseudoVelocity -= n.linearA * d;
    b.pseudoVelocity += n.linearB * d;
    a.pseudoAngularVelocity -= n.turnA * d;
    b.pseudoAngularVelocity += n.turnB * d;
}

// The separation speeds a point asks for: restitution from the approach before any impulse of the
// step, and the pseudo speed that removes the overlap beyond the slop.
template <class P>
void aim(P& c, float approach, float depth, float bounciness, const SolverSettings& s) {
    c.targetSpeed = approach < -s.bounceThreshold ? -bounciness * approach : 0.0f;
    c.bias = std::min(kCorrection * std::max(depth - kSlop, 0.0f) / s.dt, s.maxDepenetrationSpeed);
}

// Held at its height: it neither moves nor is moved up or down.
bool level(const SolverBody& b) {
    return b.linearFactor.y == 0 && b.velocity.y == 0;
}

// Visits every point of `points`. Points next to each other in pair order often share a body, so
// each would wait for the one before; visiting in turn from a few parts of the list far apart lets
// the processor work on several points at once. The order is fixed by the list alone.
template <class P, class F>
void forEachInterleaved(std::vector<P>& points, F&& solveOne) {
    constexpr std::size_t kParts = 4;
    const std::size_t n = points.size(), stride = (n + kParts - 1) / kParts;
    for (std::size_t i = 0; i < stride; ++i)
        for (std::size_t k = i; k < n; k += stride)
            solveOne(points[k]);
}

} // namespace

void ContactSolver::solve(std::vector<SolverBody>& bodies, std::vector<ContactPair>& pairs,
                          const SolverSettings& s) {
    flat_.clear();
    planar_.clear();
    points_.clear();
    firstPoint_.resize(pairs.size());
    pairKind_.resize(pairs.size());
    next_.clear();
    std::size_t remembered = 0; // cursor into cache_, which is sorted by key like the pairs
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const ContactPair& pair = pairs[i];
        SolverBody& a = bodies[pair.bodyA];
        SolverBody& b = bodies[pair.bodyB];
        const Vec3 n = pair.manifold.normal;
        const Kind kind = a.turns || b.turns ? Turning : n.y == 0 && level(a) && level(b) ? Planar : Flat;
        pairKind_[i] = kind;
        firstPoint_[i] = std::uint32_t(kind == Turning ? points_.size()
                                                       : (kind == Planar ? planar_.size() : flat_.size()));
        Vec3 t1, t2;
        if (kind == Planar) {
            t1 = {n.z, 0, -n.x};
        } else {
            tangentsOf(n, t1, t2);
        }
        while (remembered < cache_.size() && cache_[remembered].key < pair.key)
            ++remembered;
        std::size_t rememberedEnd = remembered;
        while (rememberedEnd < cache_.size() && cache_[rememberedEnd].key == pair.key)
            ++rememberedEnd;
        // A collider made again in a freed place is a new pair.
        if (remembered < rememberedEnd && cache_[remembered].generations != pair.generations)
            rememberedEnd = remembered;
        for (int k = 0; k < pair.manifold.count; ++k) {
            const ContactPoint& p = pair.manifold.points[k];
            float approach;
            float* normalImpulse;
            float *tangentImpulse1, *tangentImpulse2 = nullptr;
            float tangentMass1, tangentMass2 = 0;
            if (kind == Turning) {
                Point& c = points_.emplace_back();
                c.a = pair.bodyA, c.b = pair.bodyB, c.friction = pair.friction;
                const Vec3 rA = p.point - a.position, rB = p.point - b.position;
                setUpRow(c.normal, a, b, rA, rB, n);
                setUpRow(c.tangent1, a, b, rA, rB, t1);
                setUpRow(c.tangent2, a, b, rA, rB, t2);
                approach = rowSpeed(c.normal, a, b);
                aim(c, approach, p.depth, pair.bounciness, s);
                normalImpulse = &c.normal.impulse;
                tangentImpulse1 = &c.tangent1.impulse, tangentImpulse2 = &c.tangent2.impulse;
                tangentMass1 = c.tangent1.mass, tangentMass2 = c.tangent2.mass;
            } else if (kind == Planar) {
                PlanarPoint& c = planar_.emplace_back();
                c.a = pair.bodyA, c.b = pair.bodyB, c.friction = pair.friction;
                c.nx = n.x, c.nz = n.z;
                const float xx = n.x * n.x, zz = n.z * n.z;
                const Vec3 fa = a.linearFactor, fb = b.linearFactor;
                c.normalMass = inverseOr0((fa.x + fb.x) * xx + (fa.z + fb.z) * zz);
                c.tangentMass = inverseOr0((fa.x + fb.x) * zz + (fa.z + fb.z) * xx);
                approach = (b.velocity.x - a.velocity.x) * n.x + (b.velocity.z - a.velocity.z) * n.z;
                aim(c, approach, p.depth, pair.bounciness, s);
                normalImpulse = &c.normalImpulse;
                tangentImpulse1 = &c.tangentImpulse;
                tangentMass1 = c.tangentMass;
            } else {
                FlatPoint& c = flat_.emplace_back();
                c.a = pair.bodyA, c.b = pair.bodyB, c.friction = pair.friction;
                setUpFlatRow(c.normal, a, b, n);
                setUpFlatRow(c.tangent1, a, b, t1);
                setUpFlatRow(c.tangent2, a, b, t2);
                approach = Vec3::dot(b.velocity - a.velocity, n);
                aim(c, approach, p.depth, pair.bounciness, s);
                normalImpulse = &c.normal.impulse;
                tangentImpulse1 = &c.tangent1.impulse, tangentImpulse2 = &c.tangent2.impulse;
                tangentMass1 = c.tangent1.mass, tangentMass2 = c.tangent2.mass;
            }
            if (!s.warmStart) continue;
            // Start from the impulses the nearest remembered point of the pair ended with.
            const Remembered* best = nullptr;
            float bestSqr = kSamePointSqr;
            const bool single = pair.manifold.count == 1 && rememberedEnd - remembered == 1;
            for (std::size_t m = remembered; m < rememberedEnd; ++m) {
                const float d = (cache_[m].point - p.point).sqrLength();
                if (d < bestSqr || single) {
                    best = &cache_[m];
                    bestSqr = d;
                }
            }
            if (!best) continue;
            *normalImpulse = best->normalImpulse;
            *tangentImpulse1 = tangentMass1 == 0 ? 0 : Vec3::dot(best->tangentImpulse, t1);
            if (tangentImpulse2)
                *tangentImpulse2 = tangentMass2 == 0 ? 0 : Vec3::dot(best->tangentImpulse, t2);
        }
    }

    // The remembered impulses act once every point has its approach speed: each point's bounce
    // then answers the bodies' motion before any impulse of the step.
    if (s.warmStart) {
        for (PlanarPoint& c : planar_) {
            SolverBody& a = bodies[c.a];
            SolverBody& b = bodies[c.b];
            const float px = c.nx * c.normalImpulse + c.nz * c.tangentImpulse;
            const float pz = c.nz * c.normalImpulse - c.nx * c.tangentImpulse;
            a.velocity.x -= a.linearFactor.x * px, a.velocity.z -= a.linearFactor.z * pz;
            b.velocity.x += b.linearFactor.x * px, b.velocity.z += b.linearFactor.z * pz;
        }
        for (FlatPoint& c : flat_)
            pushFlat(c.normal.direction * c.normal.impulse + c.tangent1.direction * c.tangent1.impulse +
                         c.tangent2.direction * c.tangent2.impulse,
                     bodies[c.a], bodies[c.b], 1.0f);
        for (Point& c : points_)
            for (const Row* r : {&c.normal, &c.tangent1, &c.tangent2})
                push(*r, bodies[c.a], bodies[c.b], r->impulse);
    }

    // Every kind of point in turn, each list in its interleaved order.
    for (int iteration = 0; iteration < s.velocityIterations; ++iteration) {
        forEachInterleaved(planar_, [&](PlanarPoint& c) { solvePlanar(c, bodies[c.a], bodies[c.b]); });
        forEachInterleaved(flat_, [&](FlatPoint& c) { solveFlat(c, bodies[c.a], bodies[c.b]); });
        forEachInterleaved(points_, [&](Point& c) { solveTurning(c, bodies[c.a], bodies[c.b]); });
    }
    for (int iteration = 0; iteration < s.positionIterations; ++iteration) {
        forEachInterleaved(planar_, [&](PlanarPoint& c) {
            if (c.bias > 0 || c.pseudoImpulse > 0) solvePlanarPseudo(c, bodies[c.a], bodies[c.b]);
        });
        forEachInterleaved(flat_, [&](FlatPoint& c) {
            if (c.bias > 0 || c.pseudoImpulse > 0) solveFlatPseudo(c, bodies[c.a], bodies[c.b]);
        });
        forEachInterleaved(points_, [&](Point& c) { solveTurningPseudo(c, bodies[c.a], bodies[c.b]); });
    }

    for (std::size_t i = 0; i < pairs.size(); ++i) {
        ContactPair& pair = pairs[i];
        Vec3 total;
        for (int k = 0; k < pair.manifold.count; ++k) {
            Vec3 normal, tangent;
            float pushApart;
            const std::uint32_t at = firstPoint_[i] + std::uint32_t(k);
            if (pairKind_[i] == Turning) {
                const Point& c = points_[at];
                normal = c.normal.direction * c.normal.impulse;
                tangent =
                    c.tangent1.direction * c.tangent1.impulse + c.tangent2.direction * c.tangent2.impulse;
                pushApart = c.pseudoImpulse;
            } else if (pairKind_[i] == Planar) {
                const PlanarPoint& c = planar_[at];
                normal = Vec3{c.nx, 0, c.nz} * c.normalImpulse;
                tangent = Vec3{c.nz, 0, -c.nx} * c.tangentImpulse;
                pushApart = c.pseudoImpulse;
            } else {
                const FlatPoint& c = flat_[at];
                normal = c.normal.direction * c.normal.impulse;
                tangent =
                    c.tangent1.direction * c.tangent1.impulse + c.tangent2.direction * c.tangent2.impulse;
                pushApart = c.pseudoImpulse;
            }
            total += normal + pair.manifold.normal * pushApart + tangent;
            if (s.warmStart)
                next_.push_back({pair.key, pair.generations, pair.manifold.points[k].point,
                                 Vec3::dot(normal, pair.manifold.normal), tangent});
        }
        pair.impulseOnB = total;
    }
    cache_.swap(next_);
}

} // namespace sw::physics
