// Sequential-impulse contact solver (internal).
//
// Velocities are solved with friction and restitution; overlap is removed with separate "pseudo"
// velocities that move the bodies apart without adding energy to their real motion.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/narrowphase.h"

namespace sw::physics {

struct SolverBody {
    Vec3 velocity, angularVelocity;
    Vec3 pseudoVelocity, pseudoAngularVelocity;
    Vec3 linearFactor{1, 1, 1};                           // inverse mass per world axis (0 on frozen axes)
    Mat3 inverseInertia{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}; // world space, frozen axes removed
    Vec3 position;
};

struct ContactPair {
    std::uint32_t bodyA = 0, bodyB = 0; // indices into the solver bodies
    Manifold manifold;                  // normal from a toward b
    float friction = 0.6f;
    float bounciness = 0;
    Vec3 impulseOnB; // result: total impulse given to b
};

struct SolverSettings {
    float dt = 0.02f;
    int velocityIterations = 8;
    int positionIterations = 3;
    float bounceThreshold = 1;
    float maxDepenetrationSpeed = 30; // overlap removal, not real velocity
};

void solveContacts(std::vector<SolverBody>& bodies, std::vector<ContactPair>& pairs, const SolverSettings& s);

} // namespace sw::physics
