// The small chaser: it turns toward the tracked player (through the target's blur), is pushed
// forward every physics step, and on a contact close enough explodes, ramming the player if it
// was the player: a camera shake, the hit through the player's health binding, a heavy pulse,
// then the explosion and coin pop-ups around the wreck. A contact too far away (a stale trigger)
// sends it back to its pool quietly. The submarine builds on it.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "game/combat/damage.h"

namespace sw {

class Rigidbody;
class TargetSo;

class EnemyBoat : public Damage {
public:
    static void describe(TypeBuilder<EnemyBoat>& t);
    static constexpr float kCoinHeight = 10;
    static constexpr float kCoinSpread = 10;

    TargetSo* target = nullptr;
    Handle<Rigidbody> rigid; // on this object or above when left empty
    bool canMove = false;    // while true the speed limit and turning are skipped
    float rotateSpeed = 20;  // radians per second
    float movementSpeed = 7.5f;
    float maxVelocity = 40;
    float minDeathDistance = 60;
    float onDestroyVibrationIntensity = 0.5f;
    float onDestroyVibrationDuration = 0.5f;
    ScriptAblePoolParent* coinPool = nullptr; // coin pop-ups left by the wreck

    void onLoaded() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;

    void processesContact(GameObject& other);
    void move();
    virtual void rotate();

protected:
    void onExplode() override;
    // The speed limit and the turn, shared with the submarine's frame.
    void steer();

private:
    // The frame's shortcut: the turn is not worked out again from what the last one was.
    void rotateQuick(Rigidbody& body);
    // What the last turn was worked out from, and the boat's transform version after it.
    std::uint64_t turnedVersion_ = 0;
    Vec3 turnedAim_, turnedFrom_;
    Quat turnedFacing_;
    float turnedStep_ = 0;
    TurnStep turnStep_; // made for the last step
};

} // namespace sw
