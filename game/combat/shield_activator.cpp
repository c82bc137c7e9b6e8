/*
 * Mirrors the health asset's damage permission in sound, log and the bubble's visibility. The new
 * permission arrives as the event's argument, so no copy of it is kept here.
 */
#include "game/combat/shield_activator.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/combat/health_so.h"

namespace sw {

void ShieldActivator::describe(TypeBuilder<ShieldActivator>& t) {
    t.field("healthSo", &ShieldActivator::healthSo)
        .field("shieldFx", &ShieldActivator::shieldFx)
        .field("shieldUpSound", &ShieldActivator::shieldUpSound)
        .field("shieldDownSound", &ShieldActivator::shieldDownSound)
        .operation("DamagePermissionChanged", &ShieldActivator::damagePermissionChanged);
}

void ShieldActivator::onEnable() {
    // The current permission is not read on enabling, so the bubble keeps the state it had until
    // the first event.
    if (healthSo) listen(healthSo->onDamagePermissionChanged, &ShieldActivator::damagePermissionChanged);
}

void ShieldActivator::damagePermissionChanged(bool canTakeDamage) {
    // The flag is the inverse of the shield: true means protection has ended, so the down sound
    // plays and the bubble is hidden below.
    if (auto* audio = world().services().get<AudioManager>())
        audio->playSound(nameOf(canTakeDamage ? shieldDownSound : shieldUpSound));
    world().log().info(std::string("DamagePermissionChanged ") + (canTakeDamage ? "True" : "False"));
    if (GameObject* fx = shieldFx.get()) fx->setActive(!canTakeDamage);
}

} // namespace sw
