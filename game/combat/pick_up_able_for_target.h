// The pickup of the game: its target is the tracked player boat. Every frame it drifts toward the
// boat when in range (or forced, or collectable), else expires once the squared-distance ratio
// passes `expireRatio` (0: as soon as it is out of range; 4: beyond twice the range), and is
// consumed when close enough, in the same frame as its last step.
//
// A pickup left between its range and its expiry distance sleeps: it knows how far the boat is
// from it, and looks again only once the boat has sailed far enough (TargetSo::sailedSoFar) to
// reach either edge, or once the pickup itself was moved. Most pickups of a busy sea sleep, so
// they cost next to nothing each frame.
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
    void onEnable() override;
    void onFrame() override;

private:
    // Goes to sleep when the boat is surely out of range and surely within the expiry distance.
    void sleepWhileFar();
    double wakeAt_ = -1; // the target's sailedSoFar() at which to look again; < 0: awake
    std::uint64_t sleptVersion_ = 0;
};

} // namespace sw
