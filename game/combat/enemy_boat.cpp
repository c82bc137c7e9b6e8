/*
 * Drives a chaser in three separate beats: each frame limits the speed and turns the transform,
 * each physics step pushes along the transform's forward, and a trigger contact ends the run.
 * Turning and pushing meet only in the transform, so the course follows the last turn. The turn
 * has a plain path and a shortcut, chosen by the world's frameShortcuts, and the shortcut relies
 * on the inputs it stored after its previous turn.
 */
#include "game/combat/enemy_boat.h"

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/physics/physics.h"
#include "game/combat/health_reference.h"
#include "game/data/target_so.h"
#include "game/player/camera_follow.h"
#include "game/save/game_haptics.h"
#include "game/world/script_able_pool.h"

namespace sw {

void EnemyBoat::describe(TypeBuilder<EnemyBoat>& t) {
    t.base<Damage>()
        .field("target", &EnemyBoat::target)
        .field("rigid", &EnemyBoat::rigid)
        .field("canMove", &EnemyBoat::canMove)
        .field("rotateSpeed", &EnemyBoat::rotateSpeed)
        .field("movementSpeed", &EnemyBoat::movementSpeed)
        .field("maxVelocity", &EnemyBoat::maxVelocity)
        .field("minDeathDistance", &EnemyBoat::minDeathDistance)
        .field("onDestroyVibrationIntensity", &EnemyBoat::onDestroyVibrationIntensity)
        .field("onDestroyVibrationDuration", &EnemyBoat::onDestroyVibrationDuration)
        .field("coinPool", &EnemyBoat::coinPool);
}

void EnemyBoat::onLoaded() {
    // An assigned body is kept; otherwise the search climbs from this object and takes the nearest
    // one.
    if (!rigid.get()) {
        for (Transform* t = &transform(); t && !rigid.get(); t = t->parent())
            rigid = t->gameObject().getComponent<Rigidbody>();
    }
}

void EnemyBoat::onFrame() {
    steer();
}

void EnemyBoat::steer() {
    // move does not test this flag, so the forward push goes on while it is set.
    if (canMove) return;
    Rigidbody* body = rigid.get();
    if (!body) return;
    const Vec3 v = body->velocity();
    // Squares are compared to spare a root. A speed of 50 with a limit of 40 is scaled back to 40
    // in the same direction.
    if (v.sqrLength() > maxVelocity * maxVelocity) body->setVelocity(v.normalized() * maxVelocity);
    rotate();
}

void EnemyBoat::rotate() {
    Rigidbody* body = rigid.get();
    if (!body || !target) return;
    if (world().frameShortcuts()) {
        rotateQuick(*body);
        return;
    }
    const Vec3 toTarget = target->position() - body->position();
    // On top of the target there is no direction to turn to, so the heading stays.
    if (toTarget.sqrLength() == 0) return;
    const Vec3 forward = body->rotation() * Vec3::forward();
    // The turn is capped by frame time: 20 radians per second over 0.02 s allows 0.4 radians.
    const Vec3 turned =
        Vec3::rotateTowards(forward, toTarget, rotateSpeed * world().time().deltaTime(), 0.0f);
    if (turned.sqrLength() > 0) transform().setRotation(Quat::lookRotation(turned));
}

namespace {

// Bit for bit, so that a zero's sign counts too.
template <class T>
bool sameBits(const T& a, const T& b) {
    // A not-a-number with the same bits also counts as the same here, which == would deny.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

void EnemyBoat::rotateQuick(Rigidbody& body) {
    // Unblurred, the aim is the tracked position itself: read it in place, without the blur's call.
    const GameObject* tracked = target->tracked.get();
    const Vec3 aim = target->dizzy > 0.0f ? target->position()
                     : tracked            ? tracked->transform().position()
                                          : Vec3::zero();
    const Vec3 from = body.position();
    const Quat facing = body.rotation();
    const float step = rotateSpeed * world().time().deltaTime();
    Transform& t = transform();
    // The body, its target and the step are as at the last turn (no physics step ran since) and
    // nothing moved the boat after it: this turn would write what that one wrote.
    if (turnedVersion_ != 0 && t.version() == turnedVersion_ && sameBits(aim, turnedAim_) &&
        sameBits(from, turnedFrom_) && sameBits(facing, turnedFacing_) && sameBits(step, turnedStep_))
        return;
    const Vec3 toTarget = aim - from;
    if (toTarget.sqrLength() != 0) {
        // The prepared step is made again only when the frame's step differs, so a steady frame
        // time reuses it.
        if (!sameBits(step, turnStep_.maxRadians)) turnStep_ = TurnStep::of(step);
        Quat look;
        if (lookTurnedToward(facing * Vec3::forward(), toTarget, turnStep_, look)) t.setRotation(look);
    }
    // Read after setRotation, so the boat's own write is part of the remembered version; read
    // earlier, it would look like an outside move next frame. It is also stored when no turn was
    // made, so an unchanged frame can skip as well.
    turnedVersion_ = t.version();
    turnedAim_ = aim;
    turnedFrom_ = from;
    turnedFacing_ = facing;
    turnedStep_ = step;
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
    // The distance is between the two origins. With 60 as the limit, a contact at exactly 60 goes
    // back to the pool and one at 59 explodes.
    if (apart.sqrLength() >= minDeathDistance * minDeathDistance) {
        returnToPool();
        return;
    }
    // Only the ram effects depend on the tag; any close contact reaches explode below.
    if (other.tag() == "Player") {
        CameraFollow::vibrate(world(), onDestroyVibrationDuration, onDestroyVibrationIntensity);
        // A boat pinned against the player in the cooldown of another contact still explodes.
        auto* health = other.getComponent<HealthReference>();
        // A hit refused by the cooldown, or a player without the binding, skips just the log line;
        // the shake and the pulse happen either way.
        if (health && health->takeContactHit(damage))
            world().log().info("Rammed by " + gameObject().name() + ": -" + std::to_string(int(damage)) +
                               " health");
        GameHaptics::heavy(world());
    }
    explode();
}

void EnemyBoat::onExplode() {
    // Place and heading are copied before the base's onExplode runs, so the coins use the spot of
    // the wreck whatever that call does to the boat.
    const Vec3 wreck = transform().position();
    const Quat heading = transform().rotation();
    Damage::onExplode();
    if (!coinPool) return;
    for (int i = 0; i < coinGainedOnDestroy; ++i) {
        // Only x and z of the random point are used: an x of 0.5 moves the coin 5 units sideways,
        // while the height stays fixed.
        const Vec3 r = world().random().insideUnitSphere();
        coinPool->get({wreck.x + kCoinSpread * r.x, kCoinHeight, wreck.z + kCoinSpread * r.z}, heading);
    }
}

} // namespace sw
