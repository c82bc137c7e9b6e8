// An island that heals the player every healingInterval seconds while the boat is within range,
// from a budget of maxHeal per enable (tested before each wait, so the last tick may pass it).
// Only what was really healed counts: a player at full health uses nothing up.
#pragma once

#include "game/combat/island.h"

namespace sw {

class HealthSo;
class TargetSo;

class HealingIsland : public Island {
public:
    static void describe(TypeBuilder<HealingIsland>& t);

    TargetSo* targetSo = nullptr;
    HealthSo* healthSo = nullptr;
    float healingInterval = 1;
    float maxHeal = 60;
    float healed = 0;
    float intervalHealing = 50;
    float range = 10;

    float rangeRatio() const;
    void onEnable() override;

private:
    Routine heal();
};

} // namespace sw
