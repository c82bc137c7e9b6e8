/*
 * Flies a pooled torpedo from launch to blast. onEnable resets the per-flight flags and may start
 * the expiry routine, the next physics step gives the one impulse, and onFrame watches the
 * distance to the player until it starts the fuse. When the fuse ends, blast() works out the harm
 * from the positions at that moment.
 */
#include "game/combat/torpedo.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/physics/physics.h"
#include "game/combat/health_so.h"
#include "game/data/target_so.h"
#include "game/player/camera_follow.h"
#include "game/world/script_able_pool.h"

namespace sw {

void Torpedo::describe(TypeBuilder<Torpedo>& t) {
    t.base<Damage>()
        .field("target", &Torpedo::target)
        .field("speed", &Torpedo::speed)
        .field("health", &Torpedo::health)
        .field("closeDistance", &Torpedo::closeDistance)
        .field("explodeAfter", &Torpedo::explodeAfter)
        .field("rb", &Torpedo::rb)
        .field("isClose", &Torpedo::isClose)
        .field("timeToLive", &Torpedo::timeToLive);
}

void Torpedo::onLoaded() {
    // A body assigned in the data wins; the lookup only fills an empty handle.
    if (!rb.get()) rb = gameObject().getComponent<Rigidbody>();
}

void Torpedo::onEnable() {
    // The pool places a copy after handing it out: the launch waits for the first step.
    launchPending_ = true;
    armed_ = false;
    isClose = false;
    if (timeToLive > 0) startRoutine(expire());
}

void Torpedo::onPhysicsStep() {
    if (!launchPending_) return;
    launchPending_ = false;
    if (Rigidbody* body = rb.get()) {
        // The impulse adds to whatever velocity the body has, so speed left from an earlier flight
        // must go first.
        body->setVelocity({});
        body->addForce(transform().forward() * speed, ForceMode::Impulse);
    }
}

void Torpedo::onFrame() {
    const Transform* player = target ? target->transform() : nullptr;
    isClose =
        player && (player->position() - transform().position()).sqrLength() <= closeDistance * closeDistance;
    // armed_ stays set until the next onEnable, so a player who leaves and returns does not start
    // a second fuse, though isClose follows every frame.
    if (isClose && !armed_) {
        armed_ = true;
        startRoutine(explodeAfterTime());
    }
}

Routine Torpedo::explodeAfterTime() {
    co_await waitSeconds(explodeAfter);
    blast();
}

Routine Torpedo::expire() {
    co_await waitSeconds(timeToLive);
    returnToPool();
}

void Torpedo::blast() {
    const Transform* player = target ? target->transform() : nullptr;
    if (player) {
        const float d = Vec3::distance(player->position(), transform().position());
        // Falls off linearly: with closeDistance 20 and the player 5 away, 1 - 5/20 leaves 0.75 of
        // damage. Beyond 20 the result is negative, and the tests below then skip both the harm
        // and the shake.
        const float amount = damage * (1 - d / closeDistance);
        if (health && amount > 0) {
            char text[64];
            std::snprintf(text, sizeof text, "Torpedo blast: -%.4g health", double(amount));
            world().log().info(text);
            health->takeDamage(amount);
        }
        const float s = damage > 0 ? amount / damage * 0.5f : 0;
        if (s > 0) CameraFollow::vibrate(world(), s, s);
        if (explosionPool)
            if (GameObject* effect = explosionPool->get(player->position(), Quat{}))
                explosionPool->autoRelease(*effect, kExplosionSeconds);
    }
    explode();
}

} // namespace sw
