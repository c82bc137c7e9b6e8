// Blends its renderer's own material between a day and a night material in step with the
// day-night fades.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/world/day_night_cycle_manager.h"

namespace sw {

class MaterialAsset;
class MeshRenderer;

class CycleMaterial : public Component {
public:
    static void describe(TypeBuilder<CycleMaterial>& t);

    MaterialAsset* dayMaterial = nullptr;
    MaterialAsset* nightMaterial = nullptr;
    Handle<MeshRenderer> targetRenderer; // filled from the same object when empty

    void onLoaded() override;
    // Subscribes once, on the first frame (as designed: a disabled and re-enabled blend stays
    // unsubscribed).
    void onFirstFrame() override;

private:
    void onCycle(DayNightCycleManager* sender, DayNightCycleManager::DayNightTriggerData data);
};

} // namespace sw
