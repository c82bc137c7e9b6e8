/*
 * Writes the formatted distance to a label on enable and, given a positive interval, starts an
 * endless routine that writes it again after each wait.
 */
#include "game/hud/distance_traveled_ui.h"

#include "engine/data/registry.h"

namespace sw {

void DistanceTraveledUI::onEnable() {
    show();
    if (refreshEvery > 0) startRoutine(refresh());
}

void DistanceTraveledUI::show() {
    const TargetSo* target = targetSo;
    Text* label = text.get();
    if (!target || !label) return;
    label->text = formatTraveledDistance(target->distance);
}

Routine DistanceTraveledUI::refresh() {
    for (;;) {
        // The wait comes first, since onEnable has just written the value.
        co_await waitSeconds(refreshEvery);
        show();
    }
}

void DistanceTraveledUI::describe(TypeBuilder<DistanceTraveledUI>& t) {
    t.field("targetSo", &DistanceTraveledUI::targetSo)
        .field("text", &DistanceTraveledUI::text)
        .field("refreshEvery", &DistanceTraveledUI::refreshEvery);
}

} // namespace sw
