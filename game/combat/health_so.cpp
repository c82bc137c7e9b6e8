/*
 * Spends revives and refills the health through the setters inherited from the durability, for
 * play code and designer-wired operations alike.
 */
#include "game/combat/health_so.h"

#include "engine/data/registry.h"

namespace sw {

void HealthSo::describe(TypeBuilder<HealthSo>& t) {
    t.base<DurabilitySo>()
        .field("reviveCount", &HealthSo::reviveCount)
        .field("reviveCountMax", &HealthSo::reviveCountMax)
        .field("onRevive", &HealthSo::onRevive)
        .operation("Revive", &HealthSo::tryRevive)
        .operation("ResetHealth", &HealthSo::resetHealth);
}

bool HealthSo::revive() {
    if (!(reviveCount < reviveCountMax)) return false;
    // Counted before onRevive is raised, so a listener that calls revive() again already meets the
    // limit.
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
