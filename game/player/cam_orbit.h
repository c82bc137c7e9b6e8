#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui.h"

namespace sw {

// Circles `player` at `radius`, turning its yaw by the slider's value every frame.
class CamOrbit : public Component {
public:
    static void describe(TypeBuilder<CamOrbit>& t);
    Handle<GameObject> player;
    float xAngle = 0;
    float yAngle = 0;
    float radius = 0;
    Handle<Slider> speedSlider;

    void onFrame() override;
};

} // namespace sw
