// The rectangle of a UI object, placed by anchors inside its parent's rectangle.
//
// The object's Transform stays the truth for rotation and scale and holds the pivot's position; the
// layout keeps that position in step with the anchors, so a widget anchored to a corner follows the
// corner when the screen changes. Whoever moves the Transform directly (an indicator placed at a
// screen point) moves the anchored position with it. On a screen-space canvas, world units are
// screen pixels from the bottom-left.
#pragma once

#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/ui/rect_layout.h"

namespace sw {

class RectTransform final : public Component {
public:
    static void describe(TypeBuilder<RectTransform>& t);
    // Designer fields (see Anchoring in rect_layout.h). Writing them directly takes effect at the
    // next layout pass; the setters below apply at once.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition;

    void setAnchoredPosition(Vec2 position);
    void setSizeDelta(Vec2 size);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 pivot);
    // Sets the size while keeping the anchors (the anchors' span is subtracted).
    void setSize(Vec2 size);
    // The anchored position as it is now, including direct moves of the Transform.
    Vec2 currentAnchoredPosition();

    // The rectangle in local space (the pivot at the origin), as of the last layout.
    Rect rect() const { return rect_; }
    // Corners in world space (screen pixels on a screen canvas): lower-left, upper-left,
    // upper-right, lower-right.
    std::array<Vec3, 4> worldCorners() const;
    // The smallest screen rectangle holding the corners.
    Rect screenRect() const;
    // The same as [x, y, width, height], as snapshots show it ("rect").
    Vec4 placedRect() const;
    Vec2 screenCenter() const;
    bool containsScreenPoint(Vec2 point) const;
    // A screen point in this rectangle's local space; none when the rectangle is squashed flat.
    std::optional<Vec2> screenToLocal(Vec2 point) const;

    // Places the rectangle in its parent's: the layout pass calls it parents first.
    void applyLayout(const Rect& parentRect);
    // Re-applies the layout against the parent's current rectangle.
    void refreshLayout();
    // Used by a root canvas: the rectangle is the whole screen, the Transform is set outright.
    void driveAsScreen(Vec2 canvasSize, Vec2 screenCenterPixels, float scale);
    // Laid out at least once (until then the Transform keeps where it was put).
    bool placed() const { return placed_; }

    void onCreate() override;
    void onEnable() override;

private:
    Anchoring anchoring() const { return {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition}; }
    Rect parentRect() const;
    void syncFromTransform(const Rect& parentRect);

    Rect rect_{-50, -50, 100, 100};
    Vec2 lastLocal_;
    Vec2 lastAnchored_;
    bool placed_ = false;
    // What the last layout pass placed from, so an unchanged widget is skipped.
    Rect lastParent_;
    Anchoring lastAnchoring_;
    bool laidOut_ = false;
};

// The rectangle of an object, added when missing: every widget needs one.
RectTransform& requireRect(GameObject& object);

} // namespace sw
