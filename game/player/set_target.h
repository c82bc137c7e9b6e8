// Put on the player boat: makes the shared TargetSo track this boat from the first frame of the
// play scene, and accumulates the distance it sails every frame.
#pragma once

#include "engine/core/component.h"
#include "game/data/target_so.h"

namespace sw {

class SetTarget : public Component {
public:
    static void describe(TypeBuilder<SetTarget>& t);
    TargetSo* target = nullptr;
    // Copied into the asset's blur radius.
    float dizzy = 0;

    // Tracks this object from its current position with this component's blur.
    void overrideTarget();
    // Copies only the blur radius (for designer-wired controls).
    void overrideDizzy();

    void onFirstFrame() override;
    void onFrame() override;
};

} // namespace sw
