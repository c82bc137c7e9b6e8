// Sequential-impulse contact solver (internal).
//
// Velocities are solved with friction and restitution; overlap is removed with separate "pseudo"
// velocities that move the bodies apart without adding energy to their real motion.
//
// ContactSolver keeps what a step needs between steps: its scratch (no allocation once warm) and
// the impulses each touching pair ended the last step with, which start the next step's solve
// (warm starting), so a resting or pushing contact converges in a few iterations. The rows of a
// contact are laid out for the loop: each holds its direction, both bodies' linear and angular
// responses and its effective mass, so an iteration is a few dot products and additions. Bodies
// that do not turn (rotation frozen, kinematic, static) skip the angular terms, and between two
// such bodies held at their height (boats side by side) only the horizontal terms are solved.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/narrowphase.h"

namespace sw::physics {

struct alignas(64) SolverBody {
    // What every iteration reads and writes comes first.
    Vec3 velocity;
    Vec3 linearFactor{1, 1, 1}; // inverse mass per world axis (0 on frozen axes)
    Vec3 pseudoVelocity;
    Vec3 angularVelocity, pseudoAngularVelocity;
    Mat3 inverseInertia{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}; // world space, frozen axes removed
    Vec3 position;
    bool turns = false; // some axis of rotation is free (inverseInertia is not zero)
};

struct ContactPair {
    std::uint32_t bodyA = 0, bodyB = 0; // indices into the solver bodies
    std::uint64_t key = 0;              // the pair's place from step to step (warm starting)
    std::uint64_t generations = 0;      // which colliders hold that place
    Manifold manifold;                  // normal from a toward b
    float friction = 0.6f;
    float bounciness = 0;
    Vec3 impulseOnB; // result: total impulse given to b
};

struct SolverSettings {
    float dt = 0.02f;
    int velocityIterations = 4;
    int positionIterations = 2;
    float bounceThreshold = 1;
    float maxDepenetrationSpeed = 30; // overlap removal, not real velocity
    bool warmStart = true;
};

class ContactSolver {
public:
    // `pairs` sorted by key. Fills each pair's impulseOnB and the bodies' velocities.
    void solve(std::vector<SolverBody>& bodies, std::vector<ContactPair>& pairs, const SolverSettings& s);
    // Forgets the impulses of the last step (nothing is warm started from them).
    void forget() { cache_.clear(); }

    // A contact point between two bodies that do not turn (the game's boats and most of what they
    // meet): three linear rows, each its direction, effective mass and accumulated impulse.
    struct FlatRow {
        Vec3 direction;
        float mass = 0; // 0: the row cannot act (frozen on both sides)
        float impulse = 0;
    };
    struct FlatPoint {
        std::uint32_t a = 0, b = 0;
        float friction = 0;
        FlatRow normal, tangent1, tangent2;
        float targetSpeed = 0, bias = 0, pseudoImpulse = 0;
    };

    // A point between two bodies that do not turn and are held at their height, whose normal lies
    // on the sea plane (two boats side by side): only the horizontal velocities take part, and the
    // friction row is the normal turned a quarter on that plane.
    struct PlanarPoint {
        std::uint32_t a = 0, b = 0;
        float nx = 0, nz = 0; // the normal; the tangent is (nz, -nx)
        float normalMass = 0, tangentMass = 0;
        float normalImpulse = 0, tangentImpulse = 0;
        float friction = 0, targetSpeed = 0, bias = 0, pseudoImpulse = 0;
    };

    // One contact direction of a point where a body turns: everything an iteration reads.
    struct Row {
        Vec3 direction;
        Vec3 linearA, linearB;   // each body's velocity change per unit impulse
        Vec3 angularA, angularB; // r x direction: the row's angular Jacobians
        Vec3 turnA, turnB;       // each body's angular velocity change per unit impulse
        float mass = 0;          // effective mass; 0: the row cannot act (frozen both sides)
        float impulse = 0;       // accumulated
    };
    struct Point {
        std::uint32_t a = 0, b = 0;
        float friction = 0;
        Row normal, tangent1, tangent2;
        float targetSpeed = 0; // normal separation speed asked by restitution
        float bias = 0;        // pseudo separation speed asked by the overlap
        float pseudoImpulse = 0;
    };

private:
    // The impulses a point ended its last step with, by where the point was.
    struct Remembered {
        std::uint64_t key, generations;
        Vec3 point;
        float normalImpulse;
        Vec3 tangentImpulse;
    };
    enum Kind : std::uint8_t { Flat, Planar, Turning };
    std::vector<FlatPoint> flat_;
    std::vector<PlanarPoint> planar_;
    std::vector<Point> points_;
    // Per pair: its kind, and where its points start in that kind's list.
    std::vector<std::uint32_t> firstPoint_;
    std::vector<Kind> pairKind_;
    std::vector<Remembered> cache_, next_;
};

// The plain solver: no warm starting, full angular terms for every body, fresh scratch on every
// call. It is what the engine solved with before ContactSolver, kept as the reference the tests
// and the frame benchmark compare the fast one with.
void solveContactsPlain(std::vector<SolverBody>& bodies, std::vector<ContactPair>& pairs,
                        const SolverSettings& s);

} // namespace sw::physics
