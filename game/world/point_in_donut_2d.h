// Random points on a flat ring (an annulus in the sea plane) around a centre: where spawners put
// what they take from their pools. The radius, not the area, is uniform, so points crowd toward
// the inner edge.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sw {

class TargetSo;
template <class T>
class TypeBuilder;

class IPointGenerator {
public:
    virtual ~IPointGenerator() = default;
    virtual float spawnerRadiusValue() const = 0; // SpawnerRadius (read)
    virtual void setSpawnerRadius(float radius) = 0;
    virtual Vec3 getPointInGeometry(Vec3 center) = 0;
};

class PointInDonut2D : public Component, public IPointGenerator {
public:
    static void describe(TypeBuilder<PointInDonut2D>& t);

    // Designer data, in the component's field order.
    TargetSo* targetSo = nullptr; // the centre when none is given
    Vec3 offset;                  // added to every point
    float spawnerInnerRadius = 100;
    float spawnerRadius = 200;
    Vec3 _lastSpawnedPosition;

    float spawnerRadiusValue() const override { return spawnerRadius; }
    void setSpawnerRadius(float radius) override { spawnerRadius = radius; }
    Vec3 getPointInGeometry(Vec3 center) override { return getPointInside2dDonut(center); }
    // A point around the tracked target's position (which may carry its blur); around the origin
    // while nothing is tracked.
    Vec3 getPointInGeometry();
    Vec3 getPointInside2dDonut(Vec3 center);
};

} // namespace sw
