/*
 * Turns enabling and disabling an object into asking for and letting go of a marker. Both onEnable
 * versions go through spawn, which keeps the returned marker in a handle; onDisable uses that
 * handle to let it go.
 */
#include "game/hud/add_indicator.h"

#include "engine/data/registry.h"
#include "game/hud/indicator_base.h"
#include "game/hud/indicator_manager_so.h"

namespace sw {

void AddIndicator::describe(TypeBuilder<AddIndicator>& t) {
    t.field("indicatorManagerSo", &AddIndicator::indicatorManagerSo);
}

void AddCustomIndicator::describe(TypeBuilder<AddCustomIndicator>& t) {
    t.field("indicatorManagerSo", &AddIndicator::indicatorManagerSo)
        .field("sprite", &AddCustomIndicator::sprite);
}

void AddIndicator::onEnable() {
    spawn(nullptr);
}

void AddCustomIndicator::onEnable() {
    spawn(sprite.empty() ? nullptr : &sprite);
}

void AddIndicator::spawn(const std::string* picture) {
    if (!indicatorManagerSo) return;
    IndicatorBase* m =
        picture ? indicatorManagerSo->spawn(gameObject(), *picture) : indicatorManagerSo->spawn(gameObject());
    marker_.reset(m);
}

void AddIndicator::onDisable() {
    if (indicatorManagerSo) indicatorManagerSo->cancel(gameObject());
    // Pooled markers are reused, so the handle may lead to one that now tracks another object; the
    // target check leaves that one alone.
    if (IndicatorBase* m = marker_.get(); m && m->target.get() == &gameObject()) m->clearTarget();
    marker_.reset();
}

} // namespace sw
