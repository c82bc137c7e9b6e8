// Small builders shared by the physics tests.
#pragma once

#include <vector>

#include "engine/physics/physics.h"

namespace sw::testing {

// Steps of this length set the numbers the tests expect: at 1 unit per second, ten of them move a
// body 0.2 units.
inline constexpr float kStep = 0.02f;

inline ColliderDef sphereDef(float radius, bool trigger = false, int layer = 0) {
    ColliderDef d;
    d.shape = ShapeType::Sphere;
    d.radius = radius;
    d.isTrigger = trigger;
    d.layer = layer;
    return d;
}

// Half extents run from the centre to a face, so {1, 2, 3} makes a box of 2 by 4 by 6.
inline ColliderDef boxDef(Vec3 halfExtents, bool trigger = false, int layer = 0) {
    ColliderDef d;
    d.shape = ShapeType::Box;
    d.halfExtents = halfExtents;
    d.isTrigger = trigger;
    d.layer = layer;
    return d;
}

// The height includes both round caps and runs along local y: radius 0.5 with height 3 reaches y =
// 1.5, and its straight part ends at y = 1.
inline ColliderDef capsuleDef(float radius, float height, bool trigger = false, int layer = 0) {
    ColliderDef d;
    d.shape = ShapeType::Capsule;
    d.radius = radius;
    d.height = height;
    d.isTrigger = trigger;
    d.layer = layer;
    return d;
}

// Works on its own copy of the definition, so it can wrap a builder call and leaves a stored
// definition unchanged.
inline ColliderDef placed(ColliderDef d, Vec3 position, Quat rotation = Quat::identity()) {
    d.position = position;
    d.rotation = rotation;
    return d;
}

inline BodyDef bodyAt(Vec3 position, bool kinematic = false, bool gravity = true) {
    BodyDef b;
    b.position = position;
    b.isKinematic = kinematic;
    b.useGravity = gravity;
    return b;
}

// Counts of each event kind in a list.
struct EventCounts {
    int triggerEnter = 0, triggerExit = 0, collisionEnter = 0, collisionExit = 0;
    // Tallies the list once, on construction; events taken later need a new object.
    explicit EventCounts(const std::vector<ContactEvent>& events) {
        for (const ContactEvent& e : events) {
            switch (e.kind) {
            case ContactEventKind::TriggerEnter:
                ++triggerEnter;
                break;
            case ContactEventKind::TriggerExit:
                ++triggerExit;
                break;
            case ContactEventKind::CollisionEnter:
                ++collisionEnter;
                break;
            case ContactEventKind::CollisionExit:
                ++collisionExit;
                break;
            }
        }
    }
};

} // namespace sw::testing
