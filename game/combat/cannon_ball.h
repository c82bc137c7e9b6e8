// A ball fired by a cannon: it flies as a plain body; once below the sea surface it splashes, and
// in the next physics step it hurts the player inside its blast radius and goes back to the pool
// it came from (deactivated in place when it has none).
#pragma once

#include "engine/core/component.h"

namespace sw {

class HealthSo;
class PoolAsset;
class ScriptAblePoolParent;
class TargetSo;
template <class T>
class TypeBuilder;

class CannonBall : public Component {
public:
    static void describe(TypeBuilder<CannonBall>& t);
    static constexpr float kSplashSeconds = 1.0f;

    ScriptAblePoolParent* deathEffect = nullptr; // the splash
    bool isExploding = false;
    float explosionRadius = 5;
    TargetSo* targetSo = nullptr;
    HealthSo* healthSo = nullptr;
    float damageAmount = 10;
    // Where the ball goes back when spent; empty: whichever pool has it out.
    PoolAsset* pool = nullptr;

    void onEnable() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    void goBack();
};

} // namespace sw
