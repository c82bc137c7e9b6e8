// Exact contact tests between placed shapes (internal).
#pragma once

#include "engine/physics/shapes.h"

namespace sw::physics {

struct ContactPoint {
    Vec3 point;      // midway between the two surfaces
    float depth = 0; // penetration, >= 0 while touching
};

struct Manifold {
    Vec3 normal; // unit, from a toward b
    ContactPoint points[4];
    int count = 0;
    void add(Vec3 point, float depth) {
        if (count < 4) points[count++] = {point, depth};
    }
};

// Fills `out` and returns true when the shapes touch or overlap.
bool collide(const WorldShape& a, const WorldShape& b, Manifold& out);
// The answer of collide alone, without finding where the shapes touch (cheaper for two boxes).
bool overlaps(const WorldShape& a, const WorldShape& b);

} // namespace sw::physics
