/*
 * Hands its own object to the indicator asset as the marker container; without an asset assigned
 * it does nothing.
 */
#include "game/hud/indicator_manager_set_parent.h"

#include "engine/data/registry.h"
#include "game/hud/indicator_manager_so.h"

namespace sw {

void IndicatorManagerSetParent::describe(TypeBuilder<IndicatorManagerSetParent>& t) {
    t.field("indicatorManagerSo", &IndicatorManagerSetParent::indicatorManagerSo);
}

void IndicatorManagerSetParent::onFirstFrame() {
    if (indicatorManagerSo) indicatorManagerSo->setParent(gameObject());
}

} // namespace sw
