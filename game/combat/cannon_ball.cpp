/*
 * Ends a ball's flight in two stages linked by isExploding: onFrame notices the ball below the
 * surface and spawns the splash, then the next physics step deals the damage and retires the ball.
 */
#include "game/combat/cannon_ball.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/combat/health_so.h"
#include "game/data/target_so.h"
#include "game/world/script_able_pool.h"

namespace sw {

void CannonBall::describe(TypeBuilder<CannonBall>& t) {
    t.field("deathEffect", &CannonBall::deathEffect)
        .field("isExploding", &CannonBall::isExploding)
        .field("explosionRadius", &CannonBall::explosionRadius)
        .field("targetSo", &CannonBall::targetSo)
        .field("healthSo", &CannonBall::healthSo)
        .field("damageAmount", &CannonBall::damageAmount)
        .field("pool", &CannonBall::pool);
}

void CannonBall::onEnable() {
    isExploding = false;
}

void CannonBall::onFrame() {
    // The flag also stops a second splash when several frames pass before the next physics step.
    if (isExploding || transform().position().y >= 0) return;
    isExploding = true;
    if (deathEffect) {
        if (GameObject* splash =
                deathEffect->get(transform().position(), Quat::lookRotation(Vec3::up(), Vec3::forward())))
            deathEffect->autoRelease(*splash, kSplashSeconds);
    }
}

void CannonBall::onPhysicsStep() {
    if (!isExploding) return;
    // The distance is measured in three dimensions and the limit is exclusive: with radius 5, a
    // target 4 away is hit (16 < 25) and one exactly 5 away is not.
    if (targetSo && healthSo &&
        (targetSo->position() - transform().position()).sqrLength() < explosionRadius * explosionRadius) {
        world().log().info("Hit by a cannon ball: -" + std::to_string(int(damageAmount)) + " health");
        healthSo->takeDamage(damageAmount);
    }
    isExploding = false;
    // Has to follow the cleared flag: a ball left active below the surface would splash again on
    // the next frame.
    goBack();
}

void CannonBall::goBack() {
    // Spent balls go back to their pool, so the pool stays the size of the balls in flight.
    if (pool && pool->isOut(gameObject()) && pool->giveBack(gameObject())) return;
    gameObject().setActive(false);
}

} // namespace sw
