#include "game/hud/distance_traveled_ui.h"

#include "engine/data/registry.h"

namespace sw {

void DistanceTraveledUI::onEnable() {
    const TargetSo* target = targetSo;
    Text* label = text.get();
    if (!target || !label) return;
    label->text = formatTraveledDistance(target->distance);
}

void DistanceTraveledUI::describe(TypeBuilder<DistanceTraveledUI>& t) {
    t.field("targetSo", &DistanceTraveledUI::targetSo).field("text", &DistanceTraveledUI::text);
}

} // namespace sw
