// A fair restart after a revive: open water for the boat and no hazard within reach of it.
#pragma once

#include "engine/core/math.h"

namespace sw {

class GameObject;
class PhysicsSystem;
class Rigidbody;

// The nearest point to `from` where a sphere of `clearance` touches no solid collider but those of
// `own` (the boat's body): `from` itself when it is clear, else points on rings `step` apart, each
// ring tried from the `back` direction round. `from` when nothing within maxDistance is clear.
Vec3 clearSpotNear(PhysicsSystem& physics, const Rigidbody* own, Vec3 from, Vec3 back, float clearance,
                   float step = 4, float maxDistance = 60);

// Sends every damage dealer (enemy boat, big boat, torpedo) within `radius` of `center` back to its
// pool, quietly: no explosion, no coins. Returns how many went.
int sendHazardsAway(PhysicsSystem& physics, Vec3 center, float radius);

} // namespace sw
