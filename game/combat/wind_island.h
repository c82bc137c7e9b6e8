// An island whose wind holds the boat's speed factor at `acceleration` while the boat is within
// activeRange; outside it the factor drifts back by itself.
#pragma once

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
};

} // namespace sw
