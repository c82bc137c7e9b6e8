/*
 * Runs an enemy boat that launches pooled torpedoes ahead of the player. Each frame it steers
 * through its base class, calls shoot() if the timer has run past shootInterval and the player is
 * in range, then sets its own height and advances the timer. lastShootTime ties the two together:
 * frames add to it and shoot() clears it.
 */
#include "game/combat/submarine_enemy.h"
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/game_enums.h"
#include "game/data/target_so.h"
#include "game/world/script_able_pool.h"

namespace sw {

void SubmarineEnemy::describe(TypeBuilder<SubmarineEnemy>& t) {
    t.base<EnemyBoat>()
        .field("shootingRange", &SubmarineEnemy::shootingRange)
        .field("shootInterval", &SubmarineEnemy::shootInterval)
        .field("lastShootTime", &SubmarineEnemy::lastShootTime)
        .field("torpedoPool", &SubmarineEnemy::torpedoPool)
        .field("diveDepth", &SubmarineEnemy::diveDepth)
        .field("diveFrequency", &SubmarineEnemy::diveFrequency)
        .field("torpedoTimeToLive", &SubmarineEnemy::torpedoTimeToLive)
        .operation("Shoot", &SubmarineEnemy::shoot);
}

void SubmarineEnemy::onEnable() {
    if (auto* audio = world().services().get<AudioManager>())
        audio->playSound(nameOf(GameAudiosSounds::Soner));
}

bool SubmarineEnemy::inRange() const {
    const Transform* player = target ? target->transform() : nullptr;
    return player &&
           (player->position() - transform().position()).sqrLength() < shootingRange * shootingRange;
}

void SubmarineEnemy::onFrame() {
    steer();
    // The timer keeps counting while the player is out of range, so a player who enters range
    // after a long gap is fired at in that same frame.
    if (lastShootTime > shootInterval && inRange()) shoot();
    Vec3 p = transform().position();
    p.y = diveDepth * std::sin(diveDepth * diveFrequency) - diveDepth;
    transform().setPosition(p);
    lastShootTime += world().time().deltaTime();
}

void SubmarineEnemy::shoot() {
    // Cleared before the checks below, so an attempt that launches nothing also waits a full
    // interval.
    lastShootTime = 0;
    const Transform* player = target ? target->transform() : nullptr;
    if (!player || !torpedoPool) return;
    const Vec3 from = transform().position();
    const Vec3 aim = player->position() + player->forward() * kLeadUnits;
    // A zero vector gives lookRotation no direction to face.
    if ((aim - from).sqrLength() == 0) return;
    if (GameObject* torpedo = torpedoPool->get(from, Quat::lookRotation(aim - from)))
        torpedoPool->autoRelease(*torpedo, torpedoTimeToLive);
}

} // namespace sw
