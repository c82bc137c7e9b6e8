// The fields the chaser and the submarine share, for their describe() (their .cpp files only).
#pragma once

#include "engine/data/registry.h"
#include "engine/physics/physics.h"
#include "game/combat/damage_fields.h"
#include "game/combat/enemy_boat.h"

namespace sw {

// Binds the damage fields first and then EnemyBoat's own, so a class derived from EnemyBoat gets
// both sets on its own builder with one call.
template <class T>
void describeEnemyBoatFields(TypeBuilder<T>& t) {
    describeDamageFields(t);
    // These pointers name EnemyBoat members, so T must be EnemyBoat or derive from it.
    t.field("target", &EnemyBoat::target)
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

} // namespace sw
