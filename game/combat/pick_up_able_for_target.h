// The pickup of the game: its target is the tracked player boat. Every frame it drifts toward the
// boat when in range (or forced, or collectable), else expires once the squared-distance ratio
// passes `expireRatio` (0: as soon as it is out of range; 4: beyond twice the range), and is
// consumed when close enough, in the same frame as its last step.
#pragma once

#include "game/combat/pick_up_able.h"

namespace sw {

class TargetSo;

class PickUpAbleForTarget : public PickUpAble {
public:
    static void describe(TypeBuilder<PickUpAbleForTarget>& t);

    TargetSo* targetSo = nullptr;
    float expireRatio = 0;

    Vec3 getTargetPosition() override;
    void onFrame() override;
};

} // namespace sw
