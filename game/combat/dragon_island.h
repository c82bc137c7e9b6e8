// An island that burns the player every damageInterval seconds while the boat is within range
// (with a light pulse, also when a shield blocks the burn). The burning starts on the island's
// first frame and stops when it is disabled.
#pragma once

#include "game/combat/island.h"

namespace sw {

class HealthSo;
class TargetSo;

class DragonIsland : public Island {
public:
    static void describe(TypeBuilder<DragonIsland>& t);

    TargetSo* targetSo = nullptr;
    HealthSo* healthSo = nullptr;
    float damageInterval = 1;
    float intervalDamage = 50;
    float range = 10;

    // Distance to the player over range: 1 or less is inside.
    float rangeRatio() const;
    void onFirstFrame() override;

private:
    Routine burn();
};

} // namespace sw
