// An island: a solid obstacle. A player boat that crashes into it loses `damage`, stops dead and
// bounces off (with a heavy pulse when vibration is on); any other damage-dealing object that hits
// it explodes, which is how pursuers are shaken off. The island kinds build on this one.
//
// One crash is one hit: the bounce carries the boat clear, and a touch within the player's contact
// cooldown (see HealthReference) only bounces it again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/data/game_enums.h"

namespace sw {

struct Collision;
class Rigidbody;
class TargetSo;
template <class T>
class TypeBuilder;

class Island : public Component {
public:
    static void describe(TypeBuilder<Island>& t);

    float damage = 20;
    GameAudiosSounds crushSound = GameAudiosSounds::CrashedWithIsland;
    float bounceSpeed = 10; // world units per second the boat leaves the island at

    void onCollisionEnter(const Collision& collision) override;

protected:
    // The crash itself: the player is hurt and bounced, anything else that hurts explodes.
    // True when it was a crash of the player that counted (not a touch inside the cooldown).
    bool crash(const Collision& collision);
    void bounce(Rigidbody& body, const Collision& collision) const;
};

// The player's distance from `center` over `range`: 1 or less is inside; infinite while no boat
// is tracked. The ranged island kinds test it before each tick.
float rangeRatio(TargetSo* target, Vec3 center, float range);

} // namespace sw
