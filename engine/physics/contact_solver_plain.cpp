// The plain sequential-impulse solver: the reference for ContactSolver (see contact_solver.h).
#include "engine/physics/contact_solver.h"

#include <algorithm>
#include <cmath>

namespace sw::physics {
namespace {

// Overlap left in place so resting contacts stay touching from step to step.
constexpr float kSlop = 0.01f;
// Share of the overlap beyond the slop to remove in one step. With a depth of 0.06 and a dt of
// 0.02 the pseudo speed asked is 0.8 * 0.05 / 0.02 = 2, which covers 0.04 of the 0.05 in that
// step.
constexpr float kCorrection = 0.8f;

// Arms, tangents and masses are worked out once and stay fixed for the whole solve. The impulses
// are running totals that start at zero on each call, since nothing is carried over from an
// earlier step.
struct PointConstraint {
    Vec3 rA, rB;
    Vec3 tangent1, tangent2;
    float normalMass = 0, tangentMass1 = 0, tangentMass2 = 0;
    float depth = 0;
    float targetSpeed = 0; // normal separation speed asked by restitution
    float normalImpulse = 0, tangentImpulse1 = 0, tangentImpulse2 = 0, pseudoImpulse = 0;
};

// Inverse of the relative speed a unit impulse along dir gives the two contact points, so speed
// error times this mass is the impulse that cancels it. Two bodies that do not turn, each with a
// linear factor of 1, give k = 2 and a mass of 0.5. When neither body can respond it is 0, which
// keeps that row's impulse at 0 instead of dividing by zero.
float effectiveMass(const SolverBody& a, const SolverBody& b, Vec3 rA, Vec3 rB, Vec3 dir) {
    const Vec3 la = Vec3::scale(a.linearFactor, dir), lb = Vec3::scale(b.linearFactor, dir);
    const Vec3 ca = Vec3::cross(rA, dir), cb = Vec3::cross(rB, dir);
    const float k = Vec3::dot(la, dir) + Vec3::dot(lb, dir) + Vec3::dot(a.inverseInertia * ca, ca) +
                    Vec3::dot(b.inverseInertia * cb, cb);
    return k > 1e-12f ? 1.0f / k : 0.0f;
}

// b receives p and a its opposite, matching a normal that points from a toward b. Zero linear
// factors and inertia leave a body unmoved.
void applyImpulse(SolverBody& a, SolverBody& b, Vec3 rA, Vec3 rB, Vec3 p) {
    a.velocity -= Vec3::scale(a.linearFactor, p);
    a.angularVelocity -= a.inverseInertia * Vec3::cross(rA, p);
    b.velocity += Vec3::scale(b.linearFactor, p);
    b.angularVelocity += b.inverseInertia * Vec3::cross(rB, p);
}

// Same response as applyImpulse, but on the pseudo velocities, so removing overlap never feeds the
// real motion.
void applyPseudoImpulse(SolverBody& a, SolverBody& b, Vec3 rA, Vec3 rB, Vec3 p) {
    a.pseudoVelocity -= Vec3::scale(a.linearFactor, p);
    a.pseudoAngularVelocity -= a.inverseInertia * Vec3::cross(rA, p);
    b.pseudoVelocity += Vec3::scale(b.linearFactor, p);
    b.pseudoAngularVelocity += b.inverseInertia * Vec3::cross(rB, p);
}

// Velocity of b's contact point seen from a's; its dot product with the normal is negative while
// they approach.
Vec3 relativeVelocity(const SolverBody& a, const SolverBody& b, Vec3 rA, Vec3 rB) {
    return b.velocity + Vec3::cross(b.angularVelocity, rB) - a.velocity - Vec3::cross(a.angularVelocity, rA);
}

} // namespace

void solveContactsPlain(std::vector<SolverBody>& bodies, std::vector<ContactPair>& pairs,
                        const SolverSettings& s) {
    std::vector<PointConstraint> points;
    // The extra last entry lets the points of pair i run from firstPoint[i] up to firstPoint[i +
    // 1], an empty range for a pair without points.
    std::vector<std::uint32_t> firstPoint(pairs.size() + 1, 0);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        firstPoint[i] = std::uint32_t(points.size());
        const ContactPair& pair = pairs[i];
        const SolverBody& a = bodies[pair.bodyA];
        const SolverBody& b = bodies[pair.bodyB];
        const Vec3 n = pair.manifold.normal;
        const Vec3 t1 = anyPerpendicular(n);
        const Vec3 t2 = Vec3::cross(n, t1);
        for (int k = 0; k < pair.manifold.count; ++k) {
            PointConstraint c;
            c.rA = pair.manifold.points[k].point - a.position;
            c.rB = pair.manifold.points[k].point - b.position;
            c.depth = pair.manifold.points[k].depth;
            c.tangent1 = t1;
            c.tangent2 = t2;
            c.normalMass = effectiveMass(a, b, c.rA, c.rB, n);
            c.tangentMass1 = effectiveMass(a, b, c.rA, c.rB, t1);
            c.tangentMass2 = effectiveMass(a, b, c.rA, c.rB, t2);
            const float approach = Vec3::dot(relativeVelocity(a, b, c.rA, c.rB), n);
            // An approach of -3 with threshold 1 and bounciness 0.5 asks for a separation speed of
            // 1.5; at -0.8 it asks for 0, so slow contacts settle instead of bouncing. No impulse
            // has been applied yet, so every point sees the motion from before the solve.
            c.targetSpeed = approach < -s.bounceThreshold ? -pair.bounciness * approach : 0.0f;
            points.push_back(c);
        }
    }
    firstPoint[pairs.size()] = std::uint32_t(points.size());

    // Each impulse changes the bodies at once and later points see the result, so the order of the
    // pairs affects the outcome, and repeated passes spread corrections through bodies that share
    // contacts.
    for (int iteration = 0; iteration < s.velocityIterations; ++iteration) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            ContactPair& pair = pairs[i];
            SolverBody& a = bodies[pair.bodyA];
            SolverBody& b = bodies[pair.bodyB];
            const Vec3 n = pair.manifold.normal;
            for (std::uint32_t k = firstPoint[i]; k < firstPoint[i + 1]; ++k) {
                PointConstraint& c = points[k];
                // Friction first, bounded by the normal impulse found so far.
                const float limit = pair.friction * c.normalImpulse;
                Vec3 dv = relativeVelocity(a, b, c.rA, c.rB);
                float old = c.tangentImpulse1;
                // In the first pass the limit is still 0, so friction starts to act only from the
                // second one.
                c.tangentImpulse1 = clamp(old - c.tangentMass1 * Vec3::dot(dv, c.tangent1), -limit, limit);
                applyImpulse(a, b, c.rA, c.rB, c.tangent1 * (c.tangentImpulse1 - old));
                // Read again because the first tangent's impulse has just changed the velocities.
                dv = relativeVelocity(a, b, c.rA, c.rB);
                old = c.tangentImpulse2;
                c.tangentImpulse2 = clamp(old - c.tangentMass2 * Vec3::dot(dv, c.tangent2), -limit, limit);
                applyImpulse(a, b, c.rA, c.rB, c.tangent2 * (c.tangentImpulse2 - old));

                dv = relativeVelocity(a, b, c.rA, c.rB);
                old = c.normalImpulse;
                // The total is clamped, not the increment, so a later pass can take back an
                // earlier push without the contact ever pulling. With a total of 2 and a
                // correction of -3, the total becomes 0 and -2 is applied.
                c.normalImpulse = std::max(old + c.normalMass * (c.targetSpeed - Vec3::dot(dv, n)), 0.0f);
                applyImpulse(a, b, c.rA, c.rB, n * (c.normalImpulse - old));
            }
        }
    }

    for (int iteration = 0; iteration < s.positionIterations; ++iteration) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            ContactPair& pair = pairs[i];
            SolverBody& a = bodies[pair.bodyA];
            SolverBody& b = bodies[pair.bodyB];
            const Vec3 n = pair.manifold.normal;
            for (std::uint32_t k = firstPoint[i]; k < firstPoint[i + 1]; ++k) {
                PointConstraint& c = points[k];
                // Depth is not measured again between passes, so this target stays constant. It
                // divides by dt, which must not be zero. At the default settings a depth of 1
                // would ask for 39.6 and is capped at 30.
                const float bias =
                    std::min(kCorrection * std::max(c.depth - kSlop, 0.0f) / s.dt, s.maxDepenetrationSpeed);
                const Vec3 dv = b.pseudoVelocity + Vec3::cross(b.pseudoAngularVelocity, c.rB) -
                                a.pseudoVelocity - Vec3::cross(a.pseudoAngularVelocity, c.rA);
                const float old = c.pseudoImpulse;
                c.pseudoImpulse = std::max(old + c.normalMass * (bias - Vec3::dot(dv, n)), 0.0f);
                applyPseudoImpulse(a, b, c.rA, c.rB, n * (c.pseudoImpulse - old));
            }
        }
    }

    for (std::size_t i = 0; i < pairs.size(); ++i) {
        Vec3 total;
        const Vec3 n = pairs[i].manifold.normal;
        for (std::uint32_t k = firstPoint[i]; k < firstPoint[i + 1]; ++k) {
            const PointConstraint& c = points[k];
            // The pseudo impulse counts too, so the reported total includes the push that removes
            // overlap.
            total += n * (c.normalImpulse + c.pseudoImpulse) + c.tangent1 * c.tangentImpulse1 +
                     c.tangent2 * c.tangentImpulse2;
        }
        pairs[i].impulseOnB = total;
    }
}

} // namespace sw::physics
