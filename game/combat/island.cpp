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
    if (!target || !target->transform()) return INFINITY;
    return Vec3::distance(target->position(), center) / range;
}

void Island::onCollisionEnter(const Collision& collision) {
    crash(collision);
}

void Island::crash(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->tag() == "Player") {
        world().log().info("Crashed into " + gameObject().name() + ": -" + std::to_string(int(damage)) +
                           " health");
        if (auto* audio = world().services().get<AudioManager>()) audio->playSound(nameOf(crushSound));
        if (auto* health = other->getComponentInChildren<HealthReference>()) health->takeDamage(damage);
        if (auto* controller = other->getComponent<PlayerBoatController>()) controller->acceleration = 0;
        // The island's impulse is the boat's, negated: pushing the boat with its opposite sends it
        // back the way it came.
        if (auto* body = other->getComponent<Rigidbody>())
            body->addForce(-collision.impulse, ForceMode::Impulse);
        GameHaptics::heavy(world());
        return;
    }
    if (auto* hazard = other->getComponent<Damage>()) hazard->explode();
}

} // namespace sw
