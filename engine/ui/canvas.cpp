#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/ui/ui_system.h"

namespace sw {

CanvasScaling Canvas::scaling() const {
    return {scaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, scaleFactor};
}

Rect safeScreenArea(const Screen& screen) {
    const Rect whole{0, 0, float(screen.width), float(screen.height)};
    const Screen::Insets& in = screen.safeInsets;
    const Rect safe{in.left, in.bottom, whole.width - in.left - in.right, whole.height - in.bottom - in.top};
    // Insets that leave nothing (a bad report from the platform) are ignored.
    return safe.width >= 1 && safe.height >= 1 ? safe : whole;
}

Rect Canvas::screenArea() const {
    const Screen& screen = world().screen();
    return safeArea ? safeScreenArea(screen) : Rect{0, 0, float(screen.width), float(screen.height)};
}

float Canvas::currentScale() const {
    return canvasScaleFactor(scaling(), screenArea().size());
}

Canvas* Canvas::parentCanvas() const {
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
        .field("overrideSorting", &Canvas::overrideSorting)
        .field("safeArea", &Canvas::safeArea);
}

} // namespace sw
