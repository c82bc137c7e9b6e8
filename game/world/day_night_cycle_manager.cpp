/*
 * Turns requests for day or night into a fade spread over many frames. switchDay and switchNight
 * only set flags; onFrame finds a flag set and calls fade, which raises the material event, sets
 * the two volume weights and advances _timer. DayNightTimer reads isSwitching to hold its own
 * count while a fade runs.
 */
#include "game/world/day_night_cycle_manager.h"

#include <algorithm>

#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/render/render.h"
#include "engine/ui/button.h"

namespace sw {

void DayNightCycleManager::describe(TypeBuilder<DayNightCycleManager>& t) {
    t.field("changeDuration", &DayNightCycleManager::changeDuration)
        .field("dayPostProcessVolume", &DayNightCycleManager::dayPostProcessVolume)
        .field("nightPostProcessVolume", &DayNightCycleManager::nightPostProcessVolume)
        .field("dayBtn", &DayNightCycleManager::dayBtn)
        .field("nightBtn", &DayNightCycleManager::nightBtn)
        .field("_switchDay", &DayNightCycleManager::_switchDay)
        .field("_switchNight", &DayNightCycleManager::_switchNight)
        .field("IsSwitching", &DayNightCycleManager::isSwitching)
        .field("_timer", &DayNightCycleManager::_timer)
        .field("OnTriggerMaterialCycle", &DayNightCycleManager::onTriggerMaterialCycle)
        .operation("SwitchDay", &DayNightCycleManager::switchDay)
        .operation("SwitchNight", &DayNightCycleManager::switchNight)
        .validate(&DayNightCycleManager::checkFields);
}

DayNightCycleManager* DayNightCycleManager::instance(World& world) {
    return instanceOf<DayNightCycleManager>(world);
}

std::optional<FieldProblem> DayNightCycleManager::checkFields() const {
    // A fade of 0 seconds would divide by zero and give weights that are not numbers.
    if (!(changeDuration > 0)) return FieldProblem{"changeDuration", "must be greater than 0 seconds"};
    return std::nullopt;
}

void DayNightCycleManager::switchDay() {
    // The other flag is cleared along with this because both fades share _timer: two of them in
    // one frame would advance it twice.
    _switchDay = true;
    _switchNight = false;
}

void DayNightCycleManager::switchNight() {
    _switchNight = true;
    _switchDay = false;
}

void DayNightCycleManager::onCreate() {
    claimInstance(*this, {.laterCopy = LaterCopy::TakesOver});
}

void DayNightCycleManager::onEnable() {
    if (dayBtn) listen(dayBtn->onClick, &DayNightCycleManager::switchDay);
    if (nightBtn) listen(nightBtn->onClick, &DayNightCycleManager::switchNight);
}

bool DayNightCycleManager::fade(State state) {
    isSwitching = true;
    float t = _timer / changeDuration;
    if (onTriggerMaterialCycle.listenerCount() > 0) onTriggerMaterialCycle.raise(this, {state, t});
    t = std::clamp(t, 0.0f, 1.0f);
    // With changeDuration 2 and _timer 0.5, t is 0.25: a fade to night then gives the day volume
    // 0.75 and the night volume 0.25.
    const float day = state == State::Day ? t : 1 - t;
    if (dayPostProcessVolume) dayPostProcessVolume->weight = day;
    if (nightPostProcessVolume) nightPostProcessVolume->weight = 1 - day;
    _timer += world().time().deltaTime();
    if (_timer < changeDuration) return true;
    isSwitching = false;
    // The next fade starts from its beginning. A fade replaced midway does not get here, which is
    // why the new one carries on from the time reached.
    _timer = 0;
    return false;
}

void DayNightCycleManager::onFrame() {
    // The result becomes the flag: true keeps the fade going on the next frame, false ends the
    // request.
    if (_switchDay) _switchDay = fade(State::Day);
    if (_switchNight) _switchNight = fade(State::Night);
}

} // namespace sw
