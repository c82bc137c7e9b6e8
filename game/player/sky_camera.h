#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sw {

// A development camera flown with the horizontal and vertical axes around a pivot, zoomed with
// the mouse wheel between minDistance and maxDistance.
class SkyCamera : public Component {
public:
    static void describe(TypeBuilder<SkyCamera>& t);
    float incline = 45;
    float minDistance = 10;
    float maxDistance = 50;
    float speed = 10;
    float acceleration = 50;
    float decceleration = 70;
    float zoomSensitivity = 1;
    Vec3 velocity;
    Vec3 position;
    float currentDistance = 0;

    void onCreate() override;
    void onFrame() override;
};

} // namespace sw
