#include "game/combat/island.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/combat/damage.h"
#include "game/combat/health_reference.h"
#include "game/combat/island_fields.h"
#include "game/data/target_so.h"
#include "game/player/player_boat_controller.h"
#include "game/save/game_haptics.h"

namespace sw {

void Island::describe(TypeBuilder<Island>& t) {
    describeIslandFields(t);
}

float rangeRatio(TargetSo* target, Vec3 center, float range) {
    // Infinity fails a "1 or less" test, so callers need no separate check for an untracked boat.
    if (!target || !target->transform()) return INFINITY;
    return Vec3::distance(target->position(), center) / range;
}

void Island::onCollisionEnter(const Collision& collision) {
    crash(collision);
}

bool Island::crash(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return false;
    if (other->tag() == "Player") {
        auto* body = other->getComponent<Rigidbody>();
        if (body) bounce(*body, collision);
        auto* health = other->getComponentInChildren<HealthReference>();
        if (health && health->inContactCooldown()) return false;
        world().log().info("Crashed into " + gameObject().name() + ": -" + std::to_string(int(damage)) +
                           " health");
        if (auto* audio = world().services().get<AudioManager>()) audio->playSound(nameOf(crushSound));
        if (health) health->takeContactHit(damage);
        if (auto* controller = other->getComponent<PlayerBoatController>()) controller->acceleration = 0;
        GameHaptics::heavy(world());
        return true;
    }
    if (auto* hazard = other->getComponent<Damage>()) hazard->explode();
    return false;
}

// The boat is sailed by its controller, not by its velocity, so the contact's own impulse only
// parts the shapes (a push that grows with the overlap). The bounce is the collision's impulse made
// real: whatever leaves the boat moving off the island at bounceSpeed.
void Island::bounce(Rigidbody& body, const Collision& collision) const {
    Vec3 away = -collision.normal; // the normal points from the boat toward the island
    away.y = 0;
    if (away.sqrLength() < 1e-6f) away = body.position() - transform().position(), away.y = 0;
    if (away.sqrLength() < 1e-6f) return;
    away = away.normalized();
    const float along = Vec3::dot(body.velocity(), away);
    if (along < bounceSpeed) body.addForce(away * ((bounceSpeed - along) * body.mass), ForceMode::Impulse);
}

} // namespace sw
