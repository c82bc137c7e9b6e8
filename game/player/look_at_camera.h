#pragma once

#include "engine/core/component.h"

namespace sw {

namespace game_scripts {

// Turns its object toward or away from the main camera after every frame's updates.
class LookAtCamera : public Component {
public:
    static void describe(TypeBuilder<LookAtCamera>& t);
    enum class Mode { LookAt = 0, LootAtInverted = 1, CameraForward = 2, CameraForwardInverted = 3 };
    Mode mode = Mode::LookAt;

    void onLateFrame() override;
};

} // namespace game_scripts

} // namespace sw
