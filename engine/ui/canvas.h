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

    // What the screen drives a root canvas with: its size in canvas units, the centre of its
    // screen area in pixels, and currentScale() (at least 1e-6).
    struct ScreenFit {
        Vec2 size;
        Vec2 centre;
        float scale = 1;
    };
    // The same worked out again only when the screen or the fields it comes from changed (the
    // frame's shortcut: most frames change neither).
    const ScreenFit& screenFit() const;

    void onEnable() override;
    void onDisable() override;

private:
    // Everything screenFit() depends on, packed without padding so that it compares bit for bit.
    struct FitInputs {
        int width = 0, height = 0;
        float insetLeft = 0, insetRight = 0, insetTop = 0, insetBottom = 0;
        int scaleMode = 0;
        float referenceWidth = 0, referenceHeight = 0;
        int screenMatchMode = 0;
        float matchWidthOrHeight = 0, scaleFactor = 0;
        int safeArea = 0;
    };
    FitInputs fitInputs() const;
    mutable FitInputs fitFrom_;
    mutable ScreenFit fit_;
    mutable bool fitReady_ = false;
};

} // namespace sw
