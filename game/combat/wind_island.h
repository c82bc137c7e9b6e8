// An island whose wind holds the boat's speed factor at `acceleration` while the boat is within
// activeRange; outside it the factor drifts back by itself.
//
// With the frame shortcuts on, an island the boat is well away from sleeps: it looks again only
// once the boat has sailed far enough (TargetSo::sailedSoFar) to reach its range, or once the
// island itself was moved. Most islands of the sea are far from the boat most of the time.
#pragma once

#include <cstdint>

#include "game/combat/island.h"

namespace sw {

class PlayerBoatController;
class TargetSo;

class WindIsland : public Island {
public:
    static void describe(TypeBuilder<WindIsland>& t);

    float activeRange = 10;
    float acceleration = 1;
    TargetSo* targetSo = nullptr;
    // Taken from the tracked boat; looked up again on later frames while no boat is tracked yet.
    Handle<PlayerBoatController> playerBoatController;

    void onFirstFrame() override;
    void onFrame() override;

private:
    void findController();
    // Goes to sleep when the boat, at `boat`, is surely out of range.
    void sleepWhileFar(Vec3 boat);
    bool stillAsleep();
    double wakeAt_ = -1; // the target's sailedSoFar() at which to look again; < 0: awake
    std::uint64_t sleptVersion_ = 0;
    float sleptRange_ = 0;
};

} // namespace sw
