// A cannon with a yawing base and an elevating barrel. Aimed with a fixed elevation, it solves the
// launch speed that lands a ball on the aim point, previews the arc, and fires at most once per
// cooldown. Without a solution (a target under the muzzle, at distance 0, ...) it keeps its pose,
// clears the preview and refuses to fire.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace sw {

class Animator;
class ProjectileArc;
class ScriptAblePoolParent;
template <class T>
class TypeBuilder;

class CannonController : public Component {
public:
    static void describe(TypeBuilder<CannonController>& t);
    // Corrections from the models' axes to the aiming frame (Euler z, x, y in degrees).
    static constexpr Vec3 kBaseCorrection{-90, -90, 0};
    static constexpr Vec3 kTurretCorrection{90, 90, 0};
    static constexpr float kSmokeSeconds = 1.0f;

    Handle<GameObject> cannonBase;
    Handle<GameObject> turret; // its local up axis is the bore
    Handle<GameObject> firePoint;
    Handle<GameObject> smokePuffPoint;
    Handle<Animator> anim;
    ScriptAblePoolParent* cannonFirePool = nullptr;
    Handle<ProjectileArc> projectileArc;
    float cooldown = 1;
    float lastShotTime = 0; // game time of the last shot

    // Run-time state.
    float _currentAngle = 0; // degrees after setTargetWithAngle, radians after setTargetWithSpeed
    float _currentSpeed = 0;
    bool _hasSolution = false; // the last aim found a trajectory
    Vec3 _initialFirePointPosition;
    Quat _initialFirePointRotation;
    Vec3 _initialTurretRotation;

    void onFirstFrame() override;

    // `point` runs from the cannon to the aim point; `angle` is the elevation in degrees.
    void setTargetWithAngle(Vec3 point, float angle);
    // `point` in world space; solves the elevation for a fixed speed.
    void setTargetWithSpeed(Vec3 point, float speed, bool useLowAngle);
    void setTurret(Vec3 planarDirection, float turretAngle);
    // Glides the barrel and fire point back to rest over `duration` seconds of game time, then
    // clears the preview. A second call stops the first where it is.
    void resetToDefaultPosition(float duration);
    // Launches `ball` along the bore when the cooldown allows and a trajectory exists; false when
    // it did not (the caller gives the ball back).
    bool fire(GameObject& ball);

private:
    Routine glideToRest(float duration);
    float gravity() const;
    RoutineHandle reset_;
};

} // namespace sw
