/*
 * Computes where an anchored rectangle lands in its parent and how many pixels a canvas unit
 * covers. Placement and its inverse share one reference point, so they must keep using the same
 * function to agree. Nothing is kept between calls.
 */
#include "engine/ui/rect_layout.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// Each axis has its own fraction, unclamped, so anchors or pivots outside 0 to 1 extrapolate past
// the parent's edges.
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

} // namespace

Vec2 anchorReference(const Anchoring& anchoring, const Rect& parentRect) {
    const Vec2 lo = lerp2(parentRect.min(), parentRect.max(), anchoring.anchorMin);
    const Vec2 hi = lerp2(parentRect.min(), parentRect.max(), anchoring.anchorMax);
    return lerp2(lo, hi, anchoring.pivot);
}

Placement placeRect(const Anchoring& anchoring, const Rect& parentRect) {
    const Vec2 span = anchoring.anchorMax - anchoring.anchorMin;
    // Anchors 0 to 1 in a parent 200 wide with sizeDelta -20 give 180; equal anchors leave
    // sizeDelta alone.
    const Vec2 size{span.x * parentRect.width + anchoring.sizeDelta.x,
                    span.y * parentRect.height + anchoring.sizeDelta.y};
    Placement placement;
    placement.rect = {-anchoring.pivot.x * size.x, -anchoring.pivot.y * size.y, size.x, size.y};
    placement.localPosition = anchorReference(anchoring, parentRect) + anchoring.anchoredPosition;
    return placement;
}

Vec2 anchoredPositionAt(const Anchoring& anchoring, const Rect& parentRect, Vec2 localPosition) {
    return localPosition - anchorReference(anchoring, parentRect);
}

float canvasScaleFactor(const CanvasScaling& scaling, Vec2 screenSize) {
    if (scaling.scaleMode == CanvasScaleMode::ConstantPixelSize) return scaling.scaleFactor;
    const Vec2 ref = scaling.referenceResolution;
    // Keeps zero out of the divisions and the logarithms below.
    if (ref.x <= 0 || ref.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    const float byWidth = screenSize.x / ref.x;
    const float byHeight = screenSize.y / ref.y;
    switch (scaling.screenMatchMode) {
    case ScreenMatchMode::Expand:
        // The smaller ratio lets the whole reference area fit.
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float match = clamp01(scaling.matchWidthOrHeight);
    // Ratios 1 and 4 matched at 0.5 give 2, not their average 2.5.
    const float logScale = std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * match;
    return std::exp2(logScale);
}

} // namespace sw
