/*
 * Searches for open water with sphere overlap queries and clears nearby damage dealers. The two
 * functions share no state, and the search only returns a point, so moving the boat is up to the
 * caller.
 */
#include "game/combat/revive_clearance.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "game/combat/damage.h"

namespace sw {

namespace {

constexpr int kPointsPerRing = 12;

bool isClear(PhysicsSystem& physics, const Rigidbody* own, Vec3 at, float clearance) {
    // Solid colliders only; with a null own, each of them blocks the spot.
    for (const Collider* c : physics.overlapSphere(at, clearance, kAllLayers, QueryTriggers::Ignore))
        if (!own || c->attachedRigidbody() != own) return false;
    return true;
}

} // namespace

Vec3 clearSpotNear(PhysicsSystem& physics, const Rigidbody* own, Vec3 from, Vec3 back, float clearance,
                   float step, float maxDistance) {
    if (isClear(physics, own, from, clearance)) return from;
    back.y = 0;
    // Angles are measured from +z toward +x, matching the sin and cos below; a back without
    // horizontal length starts the ring at +z.
    const float start = back.sqrLength() > 1e-6f ? std::atan2(back.x, back.z) : 0.0f;
    for (float d = step; d <= maxDistance; d += step)
        for (int i = 0; i < kPointsPerRing; ++i) {
            // Behind first, then alternately to either side, the way ahead last.
            const int k = (i + 1) / 2 * (i % 2 ? 1 : -1);
            // k runs 0, 1, -1, 2, -2 and so on to 6, in steps of 30 degrees, so 6 is the point
            // opposite the start.
            const float a = start + float(k) * (2 * kPi / kPointsPerRing);
            const Vec3 at{from.x + d * std::sin(a), from.y, from.z + d * std::cos(a)};
            if (isClear(physics, own, at, clearance)) return at;
        }
    return from;
}

int sendHazardsAway(PhysicsSystem& physics, Vec3 center, float radius) {
    int sent = 0;
    // Triggers count here, unlike in isClear(), so hazards with trigger colliders are found too.
    for (Collider* c : physics.overlapSphere(center, radius, kAllLayers, QueryTriggers::Collide)) {
        GameObject& o = c->gameObject();
        if (!o.activeInHierarchy()) continue; // a second collider of a hazard sent already
        if (auto* hazard = o.getComponent<Damage>()) {
            hazard->returnToPool();
            ++sent;
        }
    }
    return sent;
}

} // namespace sw
