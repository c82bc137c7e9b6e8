/*
 * Refills the player's durability in two ways: a revive spends from a counted allowance, while a
 * reset clears that count and sets both gates open.
 */
#include "game/combat/health_so.h"

#include "game/combat/durability_fields.h"

namespace sw {

void HealthSo::describe(TypeBuilder<HealthSo>& t) {
    describeDurabilityFields(t);
    t.field("reviveCount", &HealthSo::reviveCount)
        .field("reviveCountMax", &HealthSo::reviveCountMax)
        .field("onRevive", &HealthSo::onRevive)
        .operation("Revive", &HealthSo::tryRevive)
        .operation("ResetHealth", &HealthSo::resetHealth);
}

bool HealthSo::revive() {
    // With the default maximum of 1 the first call passes (0 < 1); a second is refused (1 < 1) and
    // raises no event.
    if (!(reviveCount < reviveCountMax)) return false;
    reviveCount += 1;
    setCurrent(max);
    onRevive.raise();
    return true;
}

void HealthSo::resetHealth() {
    reviveCount = 0;
    setCurrent(max);
    setCanTakeDamage(true);
    setCanBeHealed(true);
}

} // namespace sw
