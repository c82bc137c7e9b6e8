// The rectangle of a UI object, placed by anchors inside its parent's rectangle.
//
// The object's Transform stays the truth for rotation and scale and holds the pivot's position; the
// layout keeps that position in step with the anchors, so a widget anchored to a corner follows the
// corner when the screen changes. Whoever moves the Transform directly (an indicator placed at a
// screen point) moves the anchored position with it. On a screen-space canvas, world units are
// screen pixels from the bottom-left.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_layout.h"

namespace sw {

// The layout pass (UiSystem::updateLayout) visits only what changed: every write of a field goes
// through a setter, which places the rectangle at once and marks its children, and a move of the
// Transform itself (or a new parent) marks the rectangle for the next pass; marks are kept up the
// tree, so the pass walks down only the branches that hold one.
class RectTransform final : public Component, public TransformWatcher {
public:
    static void describe(TypeBuilder<RectTransform>& t);
    ~RectTransform() override;
    // Designer fields (see Anchoring in rect_layout.h), set through the setters below.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }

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

    // Places the rectangle in its parent's: the layout pass calls it parents first. A rectangle
    // that changed (or was placed for the first time) marks its children for the pass.
    void applyLayout(const Rect& parentRect);
    // The same, for the frame's shortcut: a rectangle whose parent, anchors, pivot and size did not
    // change since its last layout (one moved by its Transform) is placed without being worked
    // out again.
    void applyLayoutQuick(const Rect& parentRect);
    // Re-applies the layout against the parent's current rectangle.
    void refreshLayout();
    // Used by a root canvas: the rectangle is the whole screen, the Transform is set outright.
    void driveAsScreen(Vec2 canvasSize, Vec2 screenCenterPixels, float scale);
    // The same, leaving the Transform alone while nothing moved it since the last such drive with
    // the same centre and scale (the frame's shortcut).
    void driveAsScreenWhenChanged(Vec2 canvasSize, Vec2 screenCenterPixels, float scale);
    // Laid out at least once (until then the Transform keeps where it was put).
    bool placed() const { return placed_; }

    void onCreate() override;
    void onEnable() override;

private:
    friend class UiSystem; // the layout pass reads and clears the marks
    Anchoring anchoring() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_}; }
    Rect parentRect() const;
    void syncFromTransform(const Rect& parentRect);
    // The Transform's own position was written or its parent changed.
    void transformMoved() override;
    // Marks for the next pass: this rectangle, its children, and (for both) the way down to them.
    void markForLayout();
    void markChildrenForLayout();
    void markAncestors();
    // The two halves of a drive by the screen: the fields, and what is noted after the Transform.
    void driveFields(Vec2 canvasSize);
    void finishDrive();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_;
    Rect rect_{-50, -50, 100, 100};
    Vec2 lastLocal_;
    Vec2 lastAnchored_;
    bool placed_ = false;
    // On an object (created there). One made on its own, as the data check makes one to read its
    // defaults, has no Transform to watch or place by.
    bool attached_ = false;
    // What the last layout pass placed from, so an unchanged widget is skipped.
    Rect lastParent_;
    Anchoring lastAnchoring_;
    bool laidOut_ = false;
    // anchorReference(lastAnchoring_, lastParent_), while referenceReady_.
    Vec2 reference_;
    bool referenceReady_ = false;
    // The Transform's version after the last drive by the screen, and what that drive was given.
    std::uint64_t drivenVersion_ = 0;
    Vec2 drivenCenter_;
    float drivenScale_ = 0;
    bool laying_ = false;                // moving its own Transform: not a move to follow
    bool needsLayout_ = true;            // its own inputs changed since the last pass
    bool childrenNeedLayout_ = false;    // every child must be laid out (this rectangle changed)
    bool descendantNeedsLayout_ = false; // some rectangle below holds a mark
};

// The rectangle of an object, when it has one (found through its Transform, without a search).
// The type is final: its exact type decides, one compare where a cast across the two bases would
// search the type tree (the layout pass asks for every child it walks).
inline RectTransform* rectOf(const Transform& transform) {
    TransformWatcher* watcher = transform.watcher();
    return watcher && typeid(*watcher) == typeid(RectTransform) ? static_cast<RectTransform*>(watcher)
                                                                : nullptr;
}

// The rectangle of an object, added when missing: every widget needs one.
RectTransform& requireRect(GameObject& object);

} // namespace sw
