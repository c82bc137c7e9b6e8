// A screen-space canvas: the root of a UI tree, scaled from its reference resolution to the screen.
//
// Its rectangle covers the whole screen in canvas units (screen pixels divided by the scale), so
// designers lay out for 1080 x 1920 and the layout stretches or shrinks with the phone. A canvas
// inside another canvas is part of its parent's drawing unless it overrides the sort order, in
// which case it is drawn (and hit) as its own layer at its sortOrder.
#pragma once

#include "engine/anim/targets.h"
#include "engine/core/component.h"
#include "engine/ui/rect_layout.h"

namespace sw {

struct Screen;

// The screen's area clear of notches and rounded corners (pixels from the bottom-left); the whole
// screen when the platform's insets leave nothing.
Rect safeScreenArea(const Screen& screen);

class Canvas final : public Component, public ScreenSpaceRoot {
public:
    static void describe(TypeBuilder<Canvas>& t);
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    // The scale of ConstantPixelSize.
    float scaleFactor = 1;
    // Canvases draw in increasing sortOrder (ties: the order they were enabled); higher is on top.
    int sortOrder = 0;
    // Only for a canvas inside another: draw as a layer of its own at sortOrder.
    bool overrideSorting = false;
    // A root canvas that lays out in the screen's safe area (clear of notches and rounded
    // corners) instead of the whole screen: for HUDs over a scene that fills the screen.
    bool safeArea = false;

    CanvasScaling scaling() const;
    // The screen rectangle (pixels from the bottom-left) a root canvas covers.
    Rect screenArea() const;
    // Canvas units to pixels for the World's screen.
    float currentScale() const;
    // The nearest canvas above this one, or nullptr for a root canvas.
    Canvas* parentCanvas() const;
    // Drawn as a layer of its own: a root canvas, or one overriding the sort order.
    bool drawsOwnLayer() const { return !parentCanvas() || overrideSorting; }

    void onEnable() override;
    void onDisable() override;
};

} // namespace sw
