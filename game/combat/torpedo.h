// A torpedo from a submarine or a big boat. Every hand-out launches it once along its heading (an
// impulse; no propulsion or homing after that). The first time the player comes within
// closeDistance it arms a fuse of explodeAfter seconds; at the end the blast hurts the player by
// damage x (1 - distance / closeDistance) and shakes the camera in proportion, wherever both are by
// then. One that never comes near goes back to its pool after timeToLive seconds.
#pragma once

#include "game/combat/damage.h"

namespace sw {

class HealthSo;
class Rigidbody;
class TargetSo;

class Torpedo : public Damage {
public:
    static void describe(TypeBuilder<Torpedo>& t);

    TargetSo* target = nullptr;
    float speed = 10; // launch impulse along the heading
    HealthSo* health = nullptr;
    float closeDistance = 20; // arming distance and blast radius
    float explodeAfter = 2;   // fuse, seconds of game time
    Handle<Rigidbody> rb;     // the one on this object when left empty
    bool isClose = false;
    float timeToLive = 12;

    void onLoaded() override;
    void onEnable() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    Routine explodeAfterTime();
    Routine expire();
    void blast();
    bool launchPending_ = false;
    bool armed_ = false;
};

} // namespace sw
