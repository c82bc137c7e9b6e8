// What hurts the player on contact (the base of enemy boats, big boats and torpedoes): how much a
// hit removes, the pool the object came from, and the explosion it leaves behind.
//
// explode() runs once per life of the object: it leaves an explosion from explosionPool (given back
// after 2 s of game time) and gives the object back to its pool, which deactivates it; a second
// call on the inactive object does nothing, so a copy never goes back twice. Types built on Damage
// add their own explosion work by overriding onExplode() and calling Damage::onExplode().
#pragma once

#include "engine/core/component.h"

namespace sw {

class ScriptAblePool;
class ScriptAblePoolParent;
template <class T>
class TypeBuilder;

class Damage : public Component {
public:
    static void describe(TypeBuilder<Damage>& t);
    static constexpr float GlobalMax = 100.0f;       // declared upper bound of a hit; nothing reads it
    static constexpr float kExplosionSeconds = 2.0f; // how long the explosion effect stays out

    // Designer data, in the component's field order.
    float damage = 10;                             // removed from the player per hit
    ScriptAblePool* pool = nullptr;                // where the object goes back on explode
    int coinGainedOnDestroy = 1;                   // coin pop-ups an exploding enemy boat leaves
    ScriptAblePoolParent* explosionPool = nullptr; // the explosion effect

    // A Damage stands for its damage amount wherever a hit amount is expected.
    operator float() const { return damage; }

    // Explodes unless the object is no longer active (already exploded, or given back).
    void explode();
    // Back to the pool without an explosion (deactivated in place when it has no pool). The
    // behaviour is enabled again first, so a copy frozen at game over comes out of the pool alive.
    void returnToPool();

protected:
    // The explosion itself: the effect at this object's place, then the object back to its pool
    // (deactivated in place when it has no pool or the pool does not take it).
    virtual void onExplode();
};

// A Damage with a duration (seconds) for damage spread over time.
class DamageOverTime : public Damage {
public:
    static void describe(TypeBuilder<DamageOverTime>& t);
    float damageDuration = 2;
};

} // namespace sw
