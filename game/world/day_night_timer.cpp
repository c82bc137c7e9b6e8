/*
 * Counts the time between fades and calls switchNight or switchDay on the manager in turn.
 */
#include "game/world/day_night_timer.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/world/day_night_cycle_manager.h"

namespace sw {

void DayNightTimer::describe(TypeBuilder<DayNightTimer>& t) {
    t.field("changeInterval", &DayNightTimer::changeInterval)
        .field("dayNightCycleManager", &DayNightTimer::dayNightCycleManager)
        .field("_timer", &DayNightTimer::_timer)
        .field("_isDayActive", &DayNightTimer::_isDayActive);
}

void DayNightTimer::onLoaded() {
    if (!dayNightCycleManager) dayNightCycleManager.reset(gameObject().getComponent<DayNightCycleManager>());
}

void DayNightTimer::onFrame() {
    DayNightCycleManager* manager = dayNightCycleManager.get();
    // Time within a fade is not counted, so with an interval of 30 and a fade of 2 seconds the
    // requests come about 32 seconds apart.
    if (!manager || manager->isSwitching) return;
    _timer += world().time().deltaTime();
    if (_timer < changeInterval) return;
    if (_isDayActive)
        manager->switchNight();
    else
        manager->switchDay();
    // Flips with the request, not when the fade ends.
    _isDayActive = !_isDayActive;
    _timer = 0;
}

} // namespace sw
