// A chaser that runs just below the surface and, every shootInterval seconds while the player is
// within shootingRange, launches a torpedo at a point 10 units ahead of the boat. Its sonar pings
// each time it comes out of its pool; the launch timer carries over between uses.
#pragma once

#include "game/combat/enemy_boat.h"

namespace sw {

class SubmarineEnemy : public EnemyBoat {
public:
    static void describe(TypeBuilder<SubmarineEnemy>& t);
    static constexpr float kLeadUnits = 10;

    float shootingRange = 50;
    float shootInterval = 5;
    float lastShootTime = 0;
    ScriptAblePoolParent* torpedoPool = nullptr;
    float diveDepth = 2;
    float diveFrequency = 20;
    float torpedoTimeToLive = 10;

    void onEnable() override;
    void onFrame() override;
    bool inRange() const;
    void shoot();
};

} // namespace sw
