// Rays and moving spheres against placed shapes (internal).
#pragma once

#include "engine/physics/shapes.h"

namespace sw::physics {

struct ShapeHit {
    float distance = 0;
    Vec3 normal; // of the surface hit, facing the ray
};

// A ray (unit direction) against the shape grown by `inflate` (0 for a plain ray; the cast
// sphere's radius for a sphere cast). No hit when the start lies inside the grown shape or the hit
// is beyond maxDistance.
bool castAgainst(const WorldShape& shape, Vec3 origin, Vec3 direction, float inflate, float maxDistance,
                 ShapeHit& hit);

// Whether a sphere touches the shape.
bool sphereTouches(const WorldShape& shape, Vec3 center, float radius);

} // namespace sw::physics
