/*
 * Writes this boat into the shared asset on the first frame, then asks the asset to add up
 * distance on later calls; without an asset every method does nothing.
 */
#include "game/player/set_target.h"

#include "engine/core/game_object.h"
#include "engine/data/registry.h"

namespace sw {

void SetTarget::overrideTarget() {
    TargetSo* asset = target;
    if (!asset) return;
    // Measuring restarts from here, so the gap to a previously tracked object is not counted.
    asset->previousPosition = transform().position();
    asset->tracked = &gameObject();
    asset->dizzy = dizzy;
}

void SetTarget::overrideDizzy() {
    if (TargetSo* asset = target) asset->dizzy = dizzy;
}

void SetTarget::onFirstFrame() {
    TargetSo* asset = target;
    if (!asset) return;
    // overrideTarget keeps the distance, so a new run clears it here.
    asset->distance = 0;
    overrideTarget();
}

void SetTarget::onFrame() {
    if (TargetSo* asset = target) asset->updateDistance();
}

void SetTarget::describe(TypeBuilder<SetTarget>& t) {
    t.field("target", &SetTarget::target)
        .field("dizzy", &SetTarget::dizzy)
        .operation("Override", &SetTarget::overrideTarget)
        .operation("OverrideDizzy", &SetTarget::overrideDizzy);
}

} // namespace sw
