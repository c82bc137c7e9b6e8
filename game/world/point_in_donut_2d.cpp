/*
 * Draws a radius between the two bounds and an angle over a full turn, then converts them to x and
 * z around a centre. Both getPointInGeometry overloads end in getPointInside2dDonut, which also
 * stores the result in `_lastSpawnedPosition`.
 */
#include "game/world/point_in_donut_2d.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/target_so.h"

namespace sw {

void PointInDonut2D::describe(TypeBuilder<PointInDonut2D>& t) {
    t.field("targetSo", &PointInDonut2D::targetSo)
        .field("offset", &PointInDonut2D::offset)
        .field("spawnerInnerRadius", &PointInDonut2D::spawnerInnerRadius)
        .field("spawnerRadius", &PointInDonut2D::spawnerRadius)
        .field("_lastSpawnedPosition", &PointInDonut2D::_lastSpawnedPosition);
}

Vec3 PointInDonut2D::getPointInGeometry() {
    return getPointInside2dDonut(targetSo ? targetSo->position() : Vec3::zero());
}

Vec3 PointInDonut2D::getPointInside2dDonut(Vec3 center) {
    Random& random = world().random();
    const float r = random.range(spawnerInnerRadius, spawnerRadius);
    const float a = random.range(0.0f, 6.2831855f);
    // The radius never affects height. Centre (10, 0, 0), r 150, angle 0 and no offset give (160,
    // 0, 0).
    _lastSpawnedPosition = {center.x + r * std::cos(a) + offset.x, center.y + offset.y,
                            center.z + r * std::sin(a) + offset.z};
    return _lastSpawnedPosition;
}

} // namespace sw
