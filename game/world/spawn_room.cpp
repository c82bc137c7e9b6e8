#include "game/world/spawn_room.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/world/pool_asset.h"

namespace sw {

namespace {

// Part of the screen's size added on every side: a copy just off the edge still counts as seen.
constexpr float kViewMargin = 0.15f;

bool inView(const Camera* camera, Vec3 point) {
    if (!camera) return false;
    const Vec3 v = camera->worldToViewportPoint(point);
    return v.z > 0 && v.x > -kViewMargin && v.x < 1 + kViewMargin && v.y > -kViewMargin &&
           v.y < 1 + kViewMargin;
}

} // namespace

bool inCameraView(const World& world, Vec3 point) {
    return inView(Camera::main(world), point);
}

bool makeRoomForOne(World& world, Transform& spawner, PoolAsset& pool, int maxOut, Vec3 boat) {
    if (maxOut <= 0) return true;
    auto isOut = [&pool](const Transform* child) {
        const GameObject& copy = child->gameObject();
        return copy.activeSelf() && pool.isOut(copy);
    };
    int out = 0;
    for (Transform* child : spawner.children())
        if (isOut(child)) ++out;
    if (out < maxOut) return true;
    // Only a full spawner needs the camera: the copy that gives way is one the player cannot see.
    const Camera* camera = Camera::main(world);
    GameObject* farthest = nullptr;
    float farthestDistance = -1;
    for (Transform* child : spawner.children()) {
        if (!isOut(child)) continue;
        const Vec3 at = child->position();
        const float d = (at.x - boat.x) * (at.x - boat.x) + (at.z - boat.z) * (at.z - boat.z);
        if (d > farthestDistance && !inView(camera, at)) {
            farthest = &child->gameObject();
            farthestDistance = d;
        }
    }
    if (!farthest) return false;
    pool.giveBack(*farthest);
    return true;
}

bool isOpenWater(World& world, Vec3 point, float clearance) {
    auto* physics = world.services().get<PhysicsSystem>();
    if (!physics || clearance <= 0) return true;
    return physics->overlapSphere(point, clearance, kAllLayers, QueryTriggers::Ignore).empty();
}

} // namespace sw
