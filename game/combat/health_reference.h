// The player's health binding, on the player boat: hazards deal damage through it, it fills the
// health when the play scene starts, flashes the repair indicator after a heal that stops short of
// full, and hands over to the game-over screen when the health reaches zero.
//
// One death, one hand-off: after a zero event it ignores further zero events (hits on an empty
// health during the game-over screen, over-time ticks) until the health rises again, which a
// revive or a reset does.
//
// One contact, one hit: after a crash into an island or a ram by an enemy, further contact hits
// cost nothing for contactCooldown seconds of game time (about the time the boat takes to stop and
// sail again), so a boat pressed against something loses health once, not on every touch.
//
// A revive is a fair restart: the boat is moved to open water, the hazards within reach go back to
// their pools, and the health is immune (the shield look) for reviveImmunity seconds.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/data/describe.h"

namespace sw {

class HealthSo;

class HealthReference : public Component {
public:
    static void describe(TypeBuilder<HealthReference>& t);
    static constexpr float kRepairShowSeconds = 1.0f;
    // The scene object the game-over screen is created under.
    static constexpr std::string_view kCanvasName = "InGameUICanvas";

    // Designer data, in the component's field order.
    HealthSo* healthSo = nullptr;
    Handle<GameObject> healthBar; // the repair indicator
    TemplateRef gameOverTemplate; // the game-over screen; its root has a GameOverReceiver
    float rewardButtonVisibilityTime = 5;
    float contactCooldown = 2.5f; // seconds after a contact hit in which further ones are free
    float reviveImmunity = 3;     // seconds of game time without damage after a revive
    float reviveClearance = 10;   // open water around the boat after a revive, world units
    float reviveHazardRange = 30; // enemies and torpedoes this near go back to their pools

    // The one damage entry point of the player.
    void takeDamage(float damage);
    // A hit from touching something (an island crash, an enemy's ram): dealt only outside the
    // contact cooldown. Returns whether it counted (a shield may still block the damage).
    bool takeContactHit(float damage);
    bool inContactCooldown() const;
    // The onIncrease listener: shows the repair indicator unless the heal ended at full.
    void heal(float value, float max);
    // The onZero listener: the game-over hand-off, once per death.
    void death();
    // Heavy haptic pulse, the screen under "InGameUICanvas", then its gameOver(window, revive).
    void gameOver();
    // The revive reward: one revive of the health asset (its result is not needed).
    void rewardRevive();
    // The onRevive listener: open water, no hazard near, a short immunity.
    void revived();
    // True between a death and the next rise of the health.
    bool waitingForRevive() const { return _dead; }

    void onEnable() override;
    void onFirstFrame() override;

private:
    Routine healthBarShow();
    bool _dead = false;
    double lastContactHit_ = -1e9; // game time
};

} // namespace sw
