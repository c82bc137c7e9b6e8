// An island: a solid obstacle. A player boat that crashes into it loses `damage`, stops dead and
// bounces off (with a heavy pulse when vibration is on); any other damage-dealing object that hits
// it explodes, which is how pursuers are shaken off. The island kinds build on this one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/data/game_enums.h"

namespace sw {

struct Collision;
class TargetSo;
template <class T>
class TypeBuilder;

class Island : public Component {
public:
    static void describe(TypeBuilder<Island>& t);

    float damage = 20;
    GameAudiosSounds crushSound = GameAudiosSounds::CrashedWithIsland;

    void onCollisionEnter(const Collision& collision) override;

protected:
    // The crash itself: the player is hurt and bounced, anything else that hurts explodes.
    void crash(const Collision& collision);
};

// The player's distance from `center` over `range`: 1 or less is inside; infinite while no boat
// is tracked. The ranged island kinds test it before each tick.
float rangeRatio(TargetSo* target, Vec3 center, float range);

} // namespace sw
