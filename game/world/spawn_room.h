// How a spawner keeps its share of the sea bounded and its islands apart. A spawner's copies that
// are out are its active children handed out by its pool; when it holds `maxOut` of them, the one
// farthest from the boat that the camera cannot see goes back to the pool before a new one comes.
#pragma once

#include "engine/core/math.h"

namespace sw {

class PoolAsset;
class Transform;
class World;

// True when the spawner may place one more copy: it holds fewer than maxOut (0 or less: no cap),
// or one of its copies out of view gave way. False while every copy it holds is in view.
bool makeRoomForOne(World& world, Transform& spawner, PoolAsset& pool, int maxOut, Vec3 boat);

// True when no solid collider (an island, a tower, the boat) lies within `clearance` of `point`.
bool isOpenWater(World& world, Vec3 point, float clearance);

// Whether the main camera shows `point` (with a margin around the screen); false without one.
bool inCameraView(const World& world, Vec3 point);

} // namespace sw
