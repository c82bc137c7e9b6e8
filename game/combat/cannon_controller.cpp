/*
 * Aims, previews and fires. Either setTarget method solves one unknown of the trajectory, records
 * in _hasSolution whether that worked, refreshes the arc preview and poses the cannon through
 * setTurret() when it has a pose to show. fire() relies on that state, taking its speed from
 * _currentSpeed and its direction from the posed turret, so an aim has to come first.
 * onFirstFrame() stores the rest pose that resetToDefaultPosition() glides back to.
 */
#include "game/combat/cannon_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/physics/physics.h"
#include "game/combat/projectile_arc.h"
#include "game/combat/projectile_math.h"
#include "game/world/script_able_pool.h"

namespace sw {

namespace {

// Euler angles in degrees, each in [0, 360), as the glide back to rest interpolates them.
Vec3 wrapped(Vec3 e) {
    // fmod keeps the sign of its input, so negative results need a full turn added: -90 becomes
    // 270, while 450 becomes 90.
    const auto w = [](float a) {
        a = std::fmod(a, 360.0f);
        return a < 0 ? a + 360.0f : a;
    };
    return {w(e.x), w(e.y), w(e.z)};
}

} // namespace

void CannonController::describe(TypeBuilder<CannonController>& t) {
    t.field("cannonBase", &CannonController::cannonBase)
        .field("turret", &CannonController::turret)
        .field("firePoint", &CannonController::firePoint)
        .field("smokePuffPoint", &CannonController::smokePuffPoint)
        .field("anim", &CannonController::anim)
        .field("cannonFirePool", &CannonController::cannonFirePool)
        .field("projectileArc", &CannonController::projectileArc)
        .field("cooldown", &CannonController::cooldown)
        .field("lastShotTime", &CannonController::lastShotTime)
        .field("_currentAngle", &CannonController::_currentAngle)
        .field("_currentSpeed", &CannonController::_currentSpeed)
        .operation("ResetToDefaultPosition", &CannonController::resetToDefaultPosition);
}

// The solvers get gravity as a positive magnitude; without a physics service, standard gravity
// stands in.
float CannonController::gravity() const {
    auto* physics = world().services().get<PhysicsSystem>();
    return physics ? physics->gravity().length() : 9.81f;
}

void CannonController::onFirstFrame() {
    if (GameObject* f = firePoint.get()) {
        _initialFirePointPosition = f->transform().position();
        _initialFirePointRotation = f->transform().rotation();
    }
    if (GameObject* t = turret.get()) _initialTurretRotation = wrapped(t->transform().localEulerAngles());
    if (cannonFirePool) cannonFirePool->setParent(&transform());
}

void CannonController::setTargetWithAngle(Vec3 point, float angle) {
    _currentAngle = angle;
    const Vec3 direction = Vec3::projectOnPlane(point, Vec3::up());
    const float distance = direction.length();
    const float g = gravity();
    // The height goes in negated: an aim point 3 below the start is passed as 3.
    // setTargetWithSpeed() hands its height to launchAngle() unnegated.
    const auto speed = projectile_math::launchSpeed(distance, -point.y, g, angle * kDeg2Rad);
    _hasSolution = speed.has_value();
    if (!_hasSolution) {
        // Keep the last pose; an empty preview shows there is no shot.
        if (ProjectileArc* arc = projectileArc.get()) arc->resetLine();
        return;
    }
    _currentSpeed = *speed;
    if (ProjectileArc* arc = projectileArc.get())
        arc->updateArc(_currentSpeed, distance, g, angle * kDeg2Rad, direction, true);
    setTurret(direction, angle);
}

// Unlike the fixed-angle aim, this one still turns the base towards a target it cannot reach;
// _hasSolution then makes fire() refuse.
void CannonController::setTargetWithSpeed(Vec3 point, float speed, bool useLowAngle) {
    _currentSpeed = speed;
    const Vec3 from = firePoint ? firePoint->transform().position() : transform().position();
    const Vec3 relative = point - from;
    const Vec3 direction = Vec3::projectOnPlane(relative, Vec3::up());
    const float distance = direction.length();
    const float g = gravity();
    const auto angles = projectile_math::launchAngle(speed, distance, relative.y, g);
    _hasSolution = angles.has_value();
    if (angles) _currentAngle = useLowAngle ? angles->low : angles->high;
    if (ProjectileArc* arc = projectileArc.get())
        arc->updateArc(speed, distance, g, _currentAngle, direction, _hasSolution);
    setTurret(direction, _currentAngle * kRad2Deg);
}

// A target straight above or below gives a zero planar direction, which has no heading, so the
// base keeps its yaw. Quaternion products do not commute: the base correction has to stay right of
// the look rotation, the turret's left of the elevation.
void CannonController::setTurret(Vec3 planarDirection, float turretAngle) {
    if (GameObject* base = cannonBase.get(); base && planarDirection.sqrLength() > 0)
        base->transform().setRotation(Quat::lookRotation(planarDirection) * Quat::euler(kBaseCorrection));
    if (GameObject* t = turret.get())
        t->transform().setLocalRotation(Quat::euler(kTurretCorrection) *
                                        Quat::angleAxis(turretAngle, Vec3::forward()));
}

void CannonController::resetToDefaultPosition(float duration) {
    // Two glides at once would keep overwriting each other's pose.
    stopRoutine(reset_);
    reset_ = startRoutine(glideToRest(duration));
}

Routine CannonController::glideToRest(float duration) {
    GameObject* fire = firePoint.get();
    GameObject* bar = turret.get();
    const Vec3 fromPosition = fire ? fire->transform().position() : Vec3{};
    const Quat fromRotation = fire ? fire->transform().rotation() : Quat{};
    // Wrapped like the rest angles, so both ends lie in the same range. A barrel going from 350 to
    // 10 turns back through 180.
    const Vec3 fromTurret = bar ? wrapped(bar->transform().localEulerAngles()) : Vec3{};
    float elapsed = 0;
    // Progress is measured from the starting pose, so 0.5 s into a 2 s glide gives 0.25. A
    // duration of 0 skips the loop, which also avoids dividing by it, and snaps to rest.
    while (elapsed < duration) {
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Fetched again after each wait, since the object may be gone by then.
        if ((fire = firePoint.get())) {
            fire->transform().setPosition(Vec3::lerp(fromPosition, _initialFirePointPosition, t));
            fire->transform().setRotation(
                Quat::slerp(fromRotation, _initialFirePointRotation, elapsed / duration));
        }
        // Component by component, as designed (not along the shortest way round).
        if ((bar = turret.get()))
            bar->transform().setLocalEulerAngles(Vec3::lerp(fromTurret, _initialTurretRotation, t));
        elapsed += world().time().deltaTime();
        co_await nextFrame();
    }
    // The loop ends before t reaches 1, so the exact rest pose is set here.
    if ((fire = firePoint.get()))
        fire->transform().setPositionAndRotation(_initialFirePointPosition, _initialFirePointRotation);
    if ((bar = turret.get())) bar->transform().setLocalEulerAngles(_initialTurretRotation);
    if (ProjectileArc* arc = projectileArc.get()) arc->resetLine();
}

bool CannonController::fire(GameObject& ball) {
    const float now = float(world().time().time());
    // With the last shot at 5 s and a cooldown of 1, a call at 6 s is still refused. The test
    // comes before the ball is touched, so a refused ball is left unchanged.
    if (!(now > lastShotTime + cooldown) || !_hasSolution) return false;
    const Vec3 muzzle = firePoint ? firePoint->transform().position() : transform().position();
    ball.transform().setPositionAndRotation(muzzle, Quat{});
    const Vec3 bore = turret ? turret->transform().up() : Vec3::up();
    if (auto* body = ball.getComponent<Rigidbody>()) {
        body->setPosition(muzzle);
        body->setVelocity(bore * _currentSpeed);
    }
    if (cannonFirePool) {
        const Vec3 at = smokePuffPoint ? smokePuffPoint->transform().position() : muzzle;
        if (GameObject* smoke = cannonFirePool->get(at, Quat::lookRotation(bore)))
            cannonFirePool->autoRelease(*smoke, kSmokeSeconds);
    }
    // Set only on a real shot, so refused attempts do not prolong the cooldown.
    lastShotTime = now;
    if (Animator* a = anim.get()) a->restart();
    return true;
}

} // namespace sw
