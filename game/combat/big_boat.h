// A large boat that heads for a point beside the player, locks on inside closeDistance and runs
// alongside, launches a torpedo fireAfterDuration seconds later, dives away, launches a second
// torpedo diveDownDuration seconds after the first and goes back to its pool. Any trigger contact
// sends it back at once (hurting the player when it was the player).
#pragma once

#include "engine/core/math.h"
#include "game/combat/damage.h"

namespace sw {

class Rigidbody;
class TargetSo;

class BigBoat : public Damage {
public:
    static void describe(TypeBuilder<BigBoat>& t);
    static constexpr float kFarAim = 1000; // how far ahead of the player the run-alongside aims

    TargetSo* target = nullptr;
    Handle<Rigidbody> targetRigidbody; // the player's body, taken on the first frame
    Handle<Rigidbody> rb;              // own body, this object's when left empty
    ScriptAblePoolParent* torpedoPoolParent = nullptr;
    float speed = 10;
    float rotationSpeed = 10;
    float closeDistance = 20;
    float fixedUpdateInterval = 0.1f;
    float offset = 0; // sideways aim beside the player
    float fireAfterDuration = 2;
    bool fire = false;
    float depth = 0;
    float diveDownDuration = 10;
    bool diveDown = false;

    // Run-time state.
    Vec3 _diveDownPosition;
    bool _locked = false;
    Vec3 _momentum;
    bool _start = false;
    Vec3 _targetDirection;
    Quat _targetRotation;

    void onLoaded() override;
    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;

    // Of the two points `offset` to either side of the player, the one nearer to this boat.
    Vec3 getTargetDirection() const;

private:
    Routine distanceCheck();
    void launchTorpedo();
    RoutineHandle check_;
};

} // namespace sw
