// Rectangle maths of the UI: anchored placement inside a parent and scaling a canvas to the screen.
// Pure functions on values; the components in ui.h call them.
#pragma once

#include "engine/core/math.h"

namespace sw {

// An axis-aligned rectangle: x, y is its lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside.
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
    static constexpr Rect fromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

// How a rectangle sits in its parent's rectangle. Anchors and pivot are fractions of the parent's
// and the own rectangle (0,0 lower-left, 1,1 upper-right). The size is the anchors' span of the
// parent plus sizeDelta; anchoredPosition is the pivot's offset from the anchors' reference point
// (the point between the anchors at the pivot's fractions).
struct Anchoring {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition;
    constexpr bool operator==(const Anchoring&) const = default;
};

struct Placement {
    // The rectangle in its own local space (the pivot is the origin).
    Rect rect;
    // The pivot in the parent's local space.
    Vec2 localPosition;
};

// Places a rectangle in parentRect (given in the parent's local space).
Placement placeRect(const Anchoring& anchoring, const Rect& parentRect);
// The anchored position that puts the pivot at localPosition in the parent.
Vec2 anchoredPositionAt(const Anchoring& anchoring, const Rect& parentRect, Vec2 localPosition);
// Where the pivot sits in the parent at a zero anchored position (both of the above add to it).
Vec2 anchorReference(const Anchoring& anchoring, const Rect& parentRect);

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

struct CanvasScaling {
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the screen width, 1 the height, between blends the two (on a log scale, so a
    // half-way match of a screen twice as wide and half as high scales by 1).
    float matchWidthOrHeight = 0;
    // Scale of ConstantPixelSize.
    float scaleFactor = 1;
};

// Canvas units to screen pixels for a screen of the given pixel size.
float canvasScaleFactor(const CanvasScaling& scaling, Vec2 screenSize);

} // namespace sw
