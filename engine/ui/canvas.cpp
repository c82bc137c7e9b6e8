/*
 * Feeds a canvas's scaling settings and the World's screen size to canvasScaleFactor, and lists
 * the canvas with the UiSystem while it is enabled. Nothing is cached: the scale is worked out
 * again on each call, so a changed setting or screen size shows in the next one.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/ui/ui_system.h"

namespace sw {

CanvasScaling Canvas::scaling() const {
    return {scaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, scaleFactor};
}

float Canvas::currentScale() const {
    const Screen& screen = world().screen();
    return canvasScaleFactor(scaling(), {float(screen.width), float(screen.height)});
}

Canvas* Canvas::parentCanvas() const {
    // The search starts at the parent object, so this canvas can't be its own result.
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().getComponentInParent<Canvas>() : nullptr;
}

void Canvas::onEnable() {
    if (UiSystem* ui = world().services().get<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = world().services().get<UiSystem>()) ui->removeCanvas(*this);
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("screenMatchMode", &Canvas::screenMatchMode)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder)
        .field("overrideSorting", &Canvas::overrideSorting);
}

} // namespace sw
