/*
 * Ties a boat to the shared health asset: damage is passed on to the asset, and the asset's events
 * come back as death, heal and revived. Death puts up the game-over screen and hands it an action
 * that calls revive on the asset, not on this component. The _dead flag links the two sides: death
 * sets it and any rise in health clears it.
 */
#include "game/combat/health_reference.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/physics/physics.h"
#include "game/combat/game_over_receiver.h"
#include "game/combat/health_so.h"
#include "game/combat/revive_clearance.h"
#include "game/data/game_enums.h"
#include "game/save/game_haptics.h"

namespace sw {

void HealthReference::describe(TypeBuilder<HealthReference>& t) {
    t.field("healthSo", &HealthReference::healthSo)
        .field("healthBar", &HealthReference::healthBar)
        .field("gameOverTemplate", &HealthReference::gameOverTemplate)
        .field("rewardButtonVisibilityTime", &HealthReference::rewardButtonVisibilityTime)
        .field("contactCooldown", &HealthReference::contactCooldown)
        .field("reviveImmunity", &HealthReference::reviveImmunity)
        .field("reviveClearance", &HealthReference::reviveClearance)
        .field("reviveHazardRange", &HealthReference::reviveHazardRange)
        .operation("TakeDamage", &HealthReference::takeDamage)
        .operation("Death", &HealthReference::death)
        .operation("RewardRevive", &HealthReference::rewardRevive);
}

void HealthReference::onEnable() {
    // With no asset there is nothing to listen to; the methods that use it test for null as well.
    if (!healthSo) return;
    listen(healthSo->onZero, &HealthReference::death);
    listen(healthSo->onIncrease, &HealthReference::heal);
    listen(healthSo->onRevive, &HealthReference::revived);
}

void HealthReference::onFirstFrame() {
    if (healthSo) healthSo->setCurrent(healthSo->getMax());
}

void HealthReference::takeDamage(float damage) {
    if (healthSo) healthSo->takeDamage(damage);
}

void HealthReference::revived() {
    if (auto* physics = world().services().get<PhysicsSystem>()) {
        Rigidbody* body = gameObject().getComponent<Rigidbody>();
        Transform& t = transform();
        // The search is given the backward direction, so it is led away from where the boat was
        // heading.
        const Vec3 spot = clearSpotNear(*physics, body, t.position(), -t.forward(), reviveClearance);
        if (body) {
            body->setPosition(spot);
            // Clears the speed from before the death, which would otherwise carry the boat off the
            // spot just chosen.
            body->setVelocity(Vec3::zero());
        } else {
            t.setPosition(spot);
        }
        // Comes after the move because the hazards are cleared around the new spot, not the place
        // of death.
        sendHazardsAway(*physics, spot, reviveHazardRange);
    }
    // Outside the physics block, so the immunity is granted even when no physics service is found.
    if (healthSo) healthSo->immuneFor(reviveImmunity);
}

bool HealthReference::inContactCooldown() const {
    // With a cooldown of 1 s and a hit at 10.0, a contact at 10.9 is refused and one at 11.0
    // counts.
    return world().time().time() - lastContactHit_ < double(contactCooldown);
}

bool HealthReference::takeContactHit(float damage) {
    if (inContactCooldown()) return false;
    // The cooldown starts before the damage is passed on, and true means the contact was accepted,
    // not that health was lost: the asset's damage gate may still refuse it.
    lastContactHit_ = world().time().time();
    takeDamage(damage);
    return true;
}

void HealthReference::heal(float value, float max) {
    // Any rise ends a death: the revive and the run reset both fill the health.
    _dead = false;
    // A rise straight to the maximum shows no bar. Healing 50 at 90 of 100 arrives here as 100 and
    // stays quiet, while a rise from 40 to 60 shows it.
    if (std::fabs(value - max) > 0.000001f) startRoutine(healthBarShow());
}

Routine HealthReference::healthBarShow() {
    if (GameObject* bar = healthBar.get()) bar->setActive(true);
    if (auto* audio = world().services().get<AudioManager>())
        audio->playSound(nameOf(GameAudiosSounds::Reparing));
    co_await waitSeconds(kRepairShowSeconds);
    // The handle is asked again because the bar may have gone during the wait.
    if (GameObject* bar = healthBar.get()) bar->setActive(false);
}

void HealthReference::death() {
    // onZero is raised again for each write of 0 or less, even at 0 already, so without this test
    // further hits would stack more screens.
    if (_dead) return;
    _dead = true;
    gameOver();
}

void HealthReference::gameOver() {
    // Ahead of the checks, so the pulse is felt even when no screen can be shown.
    GameHaptics::heavy(world());
    GameObject* canvas = world().find(kCanvasName);
    if (!canvas) {
        world().log().error("HealthReference: no active object named \"" + std::string(kCanvasName) +
                            "\" to put the game-over screen under; add the in-game canvas to the scene.");
        return;
    }
    if (gameOverTemplate.empty()) {
        world().log().error("HealthReference on '" + gameObject().name() +
                            "': gameOverTemplate is not set; name the game-over screen's template.");
        return;
    }
    GameObject* screen = world().instantiate(gameOverTemplate.name, &canvas->transform());
    if (!screen) return; // the World has logged why
    GameOverReceiver* receiver = nullptr;
    // The assignment inside the test keeps the first component that fits; if none does, the last
    // failed cast leaves the pointer null for the check below.
    for (const auto& c : screen->components())
        if ((receiver = dynamic_cast<GameOverReceiver*>(c.get()))) break;
    if (!receiver) {
        world().log().error("HealthReference: the template '" + gameOverTemplate.name +
                            "' has no game-over screen component on its root.");
        return;
    }
    // The health asset outlives the scene, so the revive works whatever happened to this boat.
    receiver->gameOver(rewardButtonVisibilityTime, [health = healthSo] {
        if (health) (void)health->revive();
    });
}

void HealthReference::rewardRevive() {
    if (healthSo) (void)healthSo->revive();
}

} // namespace sw
