/*
 * Works out how a canvas maps onto the screen and tells the UiSystem service when a canvas is
 * switched on or off. The chain runs from the screen and its insets to a pixel area, from that
 * area to a scale, and from both to a size in canvas units. screenFit() caches the end of that
 * chain, keyed on a snapshot of its inputs.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cstring>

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
    // On a 1080 x 2400 screen with insets of 100 at the top and 60 at the bottom, this gives y 60
    // and height 2240.
    const Rect safe{in.left, in.bottom, whole.width - in.left - in.right, whole.height - in.bottom - in.top};
    // Insets that leave nothing (a bad report from the platform) are ignored.
    return safe.width >= 1 && safe.height >= 1 ? safe : whole;
}

Rect Canvas::screenArea() const {
    const Screen& screen = world().screen();
    return safeArea ? safeScreenArea(screen) : Rect{0, 0, float(screen.width), float(screen.height)};
}

// Uses the size of screenArea(), so turning safeArea on can change the scale as well as the
// position.
float Canvas::currentScale() const {
    return canvasScaleFactor(scaling(), screenArea().size());
}

// A new setting that affects the area or the scale must be added here too, or screenFit() keeps
// returning the old result after it changes.
Canvas::FitInputs Canvas::fitInputs() const {
    const Screen& screen = world().screen();
    const Screen::Insets& in = screen.safeInsets;
    return {screen.width,
            screen.height,
            in.left,
            in.right,
            in.top,
            in.bottom,
            int(scaleMode),
            referenceResolution.x,
            referenceResolution.y,
            int(screenMatchMode),
            matchWidthOrHeight,
            scaleFactor,
            int(safeArea)};
}

const Canvas::ScreenFit& Canvas::screenFit() const {
    const FitInputs now = fitInputs();
    if (fitReady_ && std::memcmp(&now, &fitFrom_, sizeof now) == 0) return fit_;
    const Rect area = screenArea();
    const float scale = std::max(currentScale(), 1e-6f);
    // Only the size is divided by the scale; the centre stays in pixels. A 1080 x 1920 area at
    // scale 2 is 540 x 960 units.
    fit_ = {area.size() / scale, area.center(), scale};
    fitFrom_ = now;
    fitReady_ = true;
    return fit_;
}

Canvas* Canvas::parentCanvas() const {
    // Starting at the parent keeps this canvas from finding itself.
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
