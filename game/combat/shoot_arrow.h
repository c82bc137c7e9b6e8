// The arrow tower: while the player is in range it aims its cannon at a point ahead of the boat
// (the lead grows from 0 to lookInToFuture units along the boat's heading) and fires a ball every
// couple of seconds; resetAfter seconds after the player has left, the cannon glides back to rest.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sw {

class CannonController;
class ScriptAblePoolParent;
class TargetSo;
template <class T>
class TypeBuilder;

class ShootArrow : public Component {
public:
    static void describe(TypeBuilder<ShootArrow>& t);

    TargetSo* targetSo = nullptr;
    ScriptAblePoolParent* arrowPool = nullptr; // cannon balls
    float checkInterval = 1;
    bool inRange = false;
    float range = 10;
    float angle = 10; // launch elevation, degrees
    float lookInToFuture = 5;
    Handle<CannonController> cannonController;
    float fireInterval = 1;
    float time = 0; // present lead
    float resetAfter = 5;
    float _currentResetTime = 0;
    bool _reseted = false;
    Vec3 futurePosition;

    void onLoaded() override;
    void onFirstFrame() override;
    void onFrame() override;
    bool isInRange() const;

private:
    Routine checkAfterTime();
    void shoot();
};

} // namespace sw
