/*
 * Steers a pooled boat through one chase, from approach to running alongside to dive, ending with
 * its return to the pool. The distanceCheck routine acts as the clock, setting _locked, fire and
 * diveDown. onFrame reads those flags to choose a heading and velocity, and onPhysicsStep applies
 * them to the body. onEnable resets the flags and starts the routine, while onDisable stops it, so
 * a reused boat begins from the approach.
 */
#include "game/combat/big_boat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/combat/damage_fields.h"
#include "game/combat/health_reference.h"
#include "game/data/target_so.h"
#include "game/player/camera_follow.h"
#include "game/world/script_able_pool.h"

namespace sw {

void BigBoat::describe(TypeBuilder<BigBoat>& t) {
    describeDamageFields(t);
    t.field("target", &BigBoat::target)
        .field("targetRigidbody", &BigBoat::targetRigidbody)
        .field("rb", &BigBoat::rb)
        .field("torpedoPoolParent", &BigBoat::torpedoPoolParent)
        .field("speed", &BigBoat::speed)
        .field("rotationSpeed", &BigBoat::rotationSpeed)
        .field("closeDistance", &BigBoat::closeDistance)
        .field("fixedUpdateInterval", &BigBoat::fixedUpdateInterval)
        .field("offset", &BigBoat::offset)
        .field("fireAfterDuration", &BigBoat::fireAfterDuration)
        .field("fire", &BigBoat::fire)
        .field("depth", &BigBoat::depth)
        .field("diveDownDuration", &BigBoat::diveDownDuration)
        .field("diveDown", &BigBoat::diveDown)
        .field("_locked", &BigBoat::_locked)
        .field("_start", &BigBoat::_start);
}

void BigBoat::onLoaded() {
    if (!rb.get()) rb = gameObject().getComponent<Rigidbody>();
}

// Replaces a configured targetRigidbody once target supplies a transform; without one the
// configured body stays.
void BigBoat::onFirstFrame() {
    if (Transform* player = target ? target->transform() : nullptr)
        targetRigidbody = player->gameObject().getComponent<Rigidbody>();
}

void BigBoat::onEnable() {
    _locked = false;
    // Must be false before the routine starts: distanceCheck leaves its polling loop only while
    // fire is false, so a leftover true would keep the boat from launching.
    fire = false;
    // A reused boat starts a fresh chase, not its last dive.
    diveDown = false;
    _start = false;
    check_ = startRoutine(distanceCheck());
}

// Drops the pending waits, so a boat sent back early by a contact does not launch a torpedo from
// its old chase.
void BigBoat::onDisable() {
    stopRoutine(check_);
}

// Returns a world-space point, from which onFrame subtracts the boat's position. With offset 5,
// the player at x = 0 and its right along +x, the candidates are x = 5 and x = -5; a boat at x =
// 20 compares 225 with 625 and takes the first. Without a player body it returns the boat's own
// place, which makes the difference zero.
Vec3 BigBoat::getTargetDirection() const {
    const Rigidbody* player = targetRigidbody.get();
    if (!player) return transform().position();
    const Vec3 p = player->position();
    const Vec3 right = player->rotation() * Vec3::right();
    const Vec3 a = p + right * offset, b = p - right * offset;
    const Vec3 me = transform().position();
    return (a - me).sqrLength() < (b - me).sqrLength() ? a : b;
}

void BigBoat::onFrame() {
    Rigidbody* player = targetRigidbody.get();
    Rigidbody* body = rb.get();
    if (!player || !body) return;
    // Capped at 1 so that a large rotationSpeed ends the slerp on the target rotation instead of
    // overshooting it.
    const float k = std::min(1.0f, world().time().fixedDeltaTime() * rotationSpeed);
    const Vec3 playerForward = player->rotation() * Vec3::forward();
    const auto towards = [&](Vec3 direction) {
        // A zero direction has no heading to look along, so the current rotation is kept.
        const Quat look = direction.sqrLength() > 0 ? Quat::lookRotation(direction) : body->rotation();
        return Quat::slerp(body->rotation(), look, k);
    };
    if (!_locked) {
        _targetDirection = getTargetDirection() - transform().position();
        _targetRotation = towards(_targetDirection);
        // Uses the body's present heading, not the wanted one, so the boat swings round in a curve
        // as its rotation catches up.
        _momentum = body->rotation() * Vec3::forward() * speed;
    } else if (!diveDown) {
        const Vec3 ahead = player->position() + playerForward * std::fabs(offset * kFarAim);
        _targetRotation = towards(ahead);
        _momentum = playerForward * speed; // alongside the player
    } else {
        _targetRotation = towards(_diveDownPosition);
        _momentum = body->rotation() * Vec3::forward() * speed;
    }
    // Tells onPhysicsStep that the rotation and momentum were computed in this life; until then it
    // leaves the body alone rather than apply leftovers from the last chase.
    _start = true;
}

void BigBoat::onPhysicsStep() {
    Rigidbody* body = rb.get();
    if (!_start || !body) return;
    body->setRotation(_targetRotation);
    // The velocity is set anew at each step, so the dive force has to be added after it. With
    // depth 20 and speed 10 that force is 2 downward.
    body->setVelocity(_momentum);
    // A boat that does not move cannot dive.
    if (diveDown && speed != 0) body->addRelativeForce(Vec3::down() * (depth / speed));
}

Routine BigBoat::distanceCheck() {
    co_await waitSeconds(fixedUpdateInterval);
    for (;;) {
        const Rigidbody* player = targetRigidbody.get();
        // Compares squares to spare a root: closeDistance 20 locks below 400, and exactly 20 away
        // does not lock.
        _locked = player &&
                  (player->position() - transform().position()).sqrLength() < closeDistance * closeDistance;
        // The first lock ends the polling, so _locked stays true for the rest of this life even if
        // the player pulls away.
        if (_locked && !fire) break;
        co_await waitSeconds(fixedUpdateInterval);
    }
    // With the defaults the first torpedo leaves 2 s after the lock, and the second, with the
    // return to the pool, 10 s after that.
    co_await waitSeconds(fireAfterDuration);
    fire = true;
    launchTorpedo();
    // No co_await stands between this flag and the dive position below, so onFrame cannot run
    // between the two.
    diveDown = true;
    if (const Rigidbody* player = targetRigidbody.get())
        _diveDownPosition =
            player->position() + player->rotation() * Vec3::forward() * std::fabs(offset * kFarAim);
    co_await waitSeconds(diveDownDuration);
    launchTorpedo();
    returnToPool();
}

void BigBoat::launchTorpedo() {
    if (torpedoPoolParent) torpedoPoolParent->get(transform());
}

void BigBoat::onTriggerEnter(Collider& other) {
    // returnToPool has the same guard, but checking here also keeps a boat already given back from
    // hurting the player.
    if (!gameObject().activeInHierarchy()) return;
    GameObject& o = other.gameObject();
    if (o.tag() == "Player") {
        CameraFollow::vibrate(world(), 0.4f, 0.1f);
        auto* health = o.getComponent<HealthReference>();
        if (health && health->takeContactHit(damage))
            world().log().info("Rammed by " + gameObject().name() + ": -" + std::to_string(int(damage)) +
                               " health");
    }
    // Skips explode(), so a contact leaves no effect from explosionPool.
    returnToPool();
}

} // namespace sw
