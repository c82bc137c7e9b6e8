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

void setUpRow(Row& row, const SolverBody& a, const SolverBody& b, Vec3 rA, Vec3 rB, Vec3 dir, bool angular) {
    row.direction = dir;
    row.linearA = Vec3::scale(a.linearFactor, dir);
    row.linearB = Vec3::scale(b.linearFactor, dir);
    float k = Vec3::dot(row.linearA, dir) + Vec3::dot(row.linearB, dir);
    if (angular) {
        row.angularA = Vec3::cross(rA, dir);
        row.angularB = Vec3::cross(rB, dir);
        row.turnA = a.inverseInertia * row.angularA;
        row.turnB = b.inverseInertia * row.angularB;
        k += Vec3::dot(row.turnA, row.angularA) + Vec3::dot(row.turnB, row.angularB);
    }
    row.mass = k > 1e-12f ? 1.0f / k : 0.0f;
    row.impulse = 0;
}

// Separation speed along the row (b away from a).
template <bool Angular>
inline float rowSpeed(const Row& row, const SolverBody& a, const SolverBody& b) {
    float v = Vec3::dot(b.velocity - a.velocity, row.direction);
    if constexpr (Angular)
        v += Vec3::dot(b.angularVelocity, row.angularB) - Vec3::dot(a.angularVelocity, row.angularA);
    return v;
}

template <bool Angular>
inline void push(const Row& row, SolverBody& a, SolverBody& b, float impulse) {
    a.velocity -= row.linearA * impulse;
    b.velocity += row.linearB * impulse;
    if constexpr (Angular) {
        a.angularVelocity -= row.turnA * impulse;
        b.angularVelocity += row.turnB * impulse;
    }
}

template <bool Angular>
inline void solvePoint(Point& c, SolverBody& a, SolverBody& b, float friction) {
    // Friction first, bounded by the normal impulse found so far.
    const float limit = friction * c.normal.impulse;
    for (Row* t : {&c.tangent1, &c.tangent2}) {
        if (t->mass == 0) continue;
        const float old = t->impulse;
        t->impulse = clamp(old - t->mass * rowSpeed<Angular>(*t, a, b), -limit, limit);
        push<Angular>(*t, a, b, t->impulse - old);
    }
    Row& n = c.normal;
    const float old = n.impulse;
    n.impulse = std::max(old + n.mass * (c.targetSpeed - rowSpeed<Angular>(n, a, b)), 0.0f);
    push<Angular>(n, a, b, n.impulse - old);
}

template <bool Angular>
inline void solvePseudo(Point& c, SolverBody& a, SolverBody& b) {
    const Row& n = c.normal;
    float v = Vec3::dot(b.pseudoVelocity - a.pseudoVelocity, n.direction);
    if constexpr (Angular)
        v += Vec3::dot(b.pseudoAngularVelocity, n.angularB) - Vec3::dot(a.pseudoAngularVelocity, n.angularA);
    const float old = c.pseudoImpulse;
    c.pseudoImpulse = std::max(old + n.mass * (c.bias - v), 0.0f);
    const float d = c.pseudoImpulse - old;
    a.pseudoVelocity -= n.linearA * d;
    b.pseudoVelocity += n.linearB * d;
    if constexpr (Angular) {
        a.pseudoAngularVelocity -= n.turnA * d;
        b.pseudoAngularVelocity += n.turnB * d;
    }
}

} // namespace

void ContactSolver::solve(std::vector<SolverBody>& bodies, std::vector<ContactPair>& pairs,
                          const SolverSettings& s) {
    points_.clear();
    firstPoint_.resize(pairs.size() + 1);
    next_.clear();
    std::size_t remembered = 0; // cursor into cache_, which is sorted by key like the pairs
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        firstPoint_[i] = std::uint32_t(points_.size());
        const ContactPair& pair = pairs[i];
        SolverBody& a = bodies[pair.bodyA];
        SolverBody& b = bodies[pair.bodyB];
        const bool angular = a.turns || b.turns;
        const Vec3 n = pair.manifold.normal;
        Vec3 t1, t2;
        tangentsOf(n, t1, t2);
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
            Point& c = points_.emplace_back();
            c.angular = angular;
            const Vec3 rA = p.point - a.position, rB = p.point - b.position;
            setUpRow(c.normal, a, b, rA, rB, n, angular);
            setUpRow(c.tangent1, a, b, rA, rB, t1, angular);
            setUpRow(c.tangent2, a, b, rA, rB, t2, angular);
            // Restitution from the approach before any impulse of this step.
            const float approach = angular ? rowSpeed<true>(c.normal, a, b) : rowSpeed<false>(c.normal, a, b);
            c.targetSpeed = approach < -s.bounceThreshold ? -pair.bounciness * approach : 0.0f;
            c.bias = std::min(kCorrection * std::max(p.depth - kSlop, 0.0f) / s.dt, s.maxDepenetrationSpeed);
            if (!s.warmStart) continue;
            // Start from the impulses the nearest remembered point of the pair ended with.
            const Remembered* best = nullptr;
            float bestSqr = kSamePointSqr;
            for (std::size_t m = remembered; m < rememberedEnd; ++m) {
                const float d = (cache_[m].point - p.point).sqrLength();
                if (d < bestSqr || (pair.manifold.count == 1 && rememberedEnd - remembered == 1)) {
                    best = &cache_[m];
                    bestSqr = d;
                }
            }
            if (!best) continue;
            c.normal.impulse = best->normalImpulse;
            c.tangent1.impulse = c.tangent1.mass == 0 ? 0 : Vec3::dot(best->tangentImpulse, t1);
            c.tangent2.impulse = c.tangent2.mass == 0 ? 0 : Vec3::dot(best->tangentImpulse, t2);
            for (const Row* r : {&c.normal, &c.tangent1, &c.tangent2}) {
                if (angular)
                    push<true>(*r, a, b, r->impulse);
                else
                    push<false>(*r, a, b, r->impulse);
            }
        }
    }
    firstPoint_[pairs.size()] = std::uint32_t(points_.size());

    for (int iteration = 0; iteration < s.velocityIterations; ++iteration)
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            SolverBody& a = bodies[pairs[i].bodyA];
            SolverBody& b = bodies[pairs[i].bodyB];
            const float friction = pairs[i].friction;
            for (std::uint32_t k = firstPoint_[i]; k < firstPoint_[i + 1]; ++k) {
                if (points_[k].angular)
                    solvePoint<true>(points_[k], a, b, friction);
                else
                    solvePoint<false>(points_[k], a, b, friction);
            }
        }

    for (int iteration = 0; iteration < s.positionIterations; ++iteration)
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            SolverBody& a = bodies[pairs[i].bodyA];
            SolverBody& b = bodies[pairs[i].bodyB];
            for (std::uint32_t k = firstPoint_[i]; k < firstPoint_[i + 1]; ++k) {
                if (points_[k].angular)
                    solvePseudo<true>(points_[k], a, b);
                else
                    solvePseudo<false>(points_[k], a, b);
            }
        }

    for (std::size_t i = 0; i < pairs.size(); ++i) {
        Vec3 total;
        ContactPair& pair = pairs[i];
        for (std::uint32_t k = firstPoint_[i]; k < firstPoint_[i + 1]; ++k) {
            const Point& c = points_[k];
            const Vec3 tangent =
                c.tangent1.direction * c.tangent1.impulse + c.tangent2.direction * c.tangent2.impulse;
            total += c.normal.direction * (c.normal.impulse + c.pseudoImpulse) + tangent;
            if (s.warmStart)
                next_.push_back({pair.key, pair.generations, pair.manifold.points[k - firstPoint_[i]].point,
                                 c.normal.impulse, tangent});
        }
        pair.impulseOnB = total;
    }
    cache_.swap(next_);
}

} // namespace sw::physics
