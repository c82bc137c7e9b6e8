#include "game/combat/enemy_boat.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/combat/enemy_fields.h"
#include "game/combat/health_reference.h"
#include "game/data/target_so.h"
#include "game/player/camera_follow.h"
#include "game/save/game_haptics.h"
#include "game/world/script_able_pool.h"

namespace sw {

void EnemyBoat::describe(TypeBuilder<EnemyBoat>& t) {
    describeEnemyBoatFields(t);
}

void EnemyBoat::onLoaded() {
    if (!rigid.get()) {
        for (Transform* t = &transform(); t && !rigid.get(); t = t->parent())
            rigid = t->gameObject().getComponent<Rigidbody>();
    }
}

void EnemyBoat::onFrame() {
    steer();
}

void EnemyBoat::steer() {
    if (canMove) return;
    Rigidbody* body = rigid.get();
    if (!body) return;
    const Vec3 v = body->velocity();
    if (v.sqrLength() > maxVelocity * maxVelocity) body->setVelocity(v.normalized() * maxVelocity);
    rotate();
}

void EnemyBoat::rotate() {
    Rigidbody* body = rigid.get();
    if (!body || !target) return;
    const Vec3 toTarget = target->position() - body->position();
    if (toTarget.sqrLength() == 0) return;
    const Vec3 forward = body->rotation() * Vec3::forward();
    const Vec3 turned =
        Vec3::rotateTowards(forward, toTarget, rotateSpeed * world().time().deltaTime(), 0.0f);
    if (turned.sqrLength() > 0) transform().setRotation(Quat::lookRotation(turned));
}

void EnemyBoat::onPhysicsStep() {
    move();
}

void EnemyBoat::move() {
    if (Rigidbody* body = rigid.get()) body->addForce(transform().forward() * movementSpeed);
}

void EnemyBoat::onTriggerEnter(Collider& other) {
    processesContact(other.gameObject());
}

void EnemyBoat::processesContact(GameObject& other) {
    // One contact per use: a boat already back in its pool ignores the rest of the step's contacts.
    if (!gameObject().activeInHierarchy()) return;
    const Vec3 apart = other.transform().position() - transform().position();
    if (apart.sqrLength() >= minDeathDistance * minDeathDistance) {
        returnToPool();
        return;
    }
    if (other.tag() == "Player") {
        CameraFollow::vibrate(world(), onDestroyVibrationDuration, onDestroyVibrationIntensity);
        // A boat pinned against the player in the cooldown of another contact still explodes.
        auto* health = other.getComponent<HealthReference>();
        if (health && health->takeContactHit(damage))
            world().log().info("Rammed by " + gameObject().name() + ": -" + std::to_string(int(damage)) +
                               " health");
        GameHaptics::heavy(world());
    }
    explode();
}

void EnemyBoat::onExplode() {
    const Vec3 wreck = transform().position();
    const Quat heading = transform().rotation();
    Damage::onExplode();
    if (!coinPool) return;
    for (int i = 0; i < coinGainedOnDestroy; ++i) {
        const Vec3 r = world().random().insideUnitSphere();
        coinPool->get({wreck.x + kCoinSpread * r.x, kCoinHeight, wreck.z + kCoinSpread * r.z}, heading);
    }
}

} // namespace sw
