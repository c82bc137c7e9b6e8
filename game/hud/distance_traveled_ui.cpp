#include "game/hud/distance_traveled_ui.h"

namespace sw {

void DistanceTraveledUI::onEnable() {
    const TargetSo* target = targetSo;
    Text* label = text.get();
    if (!target || !label) return;
    label->text = formatTraveledDistance(target->distance);
}

} // namespace sw
