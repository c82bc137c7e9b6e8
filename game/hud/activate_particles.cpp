/*
 * Lights an image on each coin gain reported by the wallet and schedules a delayed call to switch
 * it off.
 */
#include "game/hud/activate_particles.h"

#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "game/save/coin_so.h"

namespace sw {

void ActivateParticles::describe(TypeBuilder<ActivateParticles>& t) {
    t.field("coin", &ActivateParticles::coin)
        .field("glowRate", &ActivateParticles::glowRate)
        .field("particleSystem", &ActivateParticles::particleSystem)
        .operation("PlayParticles", &ActivateParticles::playParticles);
}

void ActivateParticles::onLoaded() {
    if (!particleSystem) particleSystem.reset(gameObject().getComponent<Image>());
}

void ActivateParticles::onEnable() {
    // Starts dark, since a disable may have dropped the switch-off of a glow still lit.
    if (Image* glow = particleSystem.get()) glow->setEnabled(false);
    if (coin) listen(coin->onCoinIncrease, &ActivateParticles::playParticles);
}

void ActivateParticles::onDisable() {
    // Otherwise a timer from before the disable could cut short a glow started after it.
    cancelInvokes();
}

void ActivateParticles::playParticles(int increasedAmount) {
    Image* glow = particleSystem.get();
    if (!glow) return;
    glow->setEnabled(true);
    // The delayed call holds a handle because the image may be gone when it runs.
    const Handle<Image> target(glow);
    // With glowRate 0.1, a gain of 5 coins schedules the switch-off 0.5 seconds later.
    invoke(
        [target] {
            if (Image* g = target.get()) g->setEnabled(false);
        },
        glowRate * float(increasedAmount));
}

} // namespace sw
