// A scroller: a position along a list of items (0 = the first item, 1 = the second, ...) that a
// finger drags and that code moves at once (jumpTo) or over time (scrollTo). Every change raises
// onValueChanged with the new position; the list it drives (a Carousel) places its cells there.
//
// Dragging: the press, drag and release arrive on the scroller's object or anything below it (the
// cells of the list take clicks, the scroller takes drags). While dragged the position follows
// the finger, clamped to the list; on release, with snap on, it glides to the nearest item, a
// flick carrying it one item further, and raises onSelectionChanged with that item. Scrolling runs
// on real time, so a paused game still scrolls.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace sw {

template <class T>
class TypeBuilder;

enum class ScrollDirection { Horizontal, Vertical };

// Eased progress for t in [0, 1]; 0 at 0 and 1 at 1.
using ScrollEase = std::function<float(float)>;
// Fast start, gentle stop: 1 - (1 - t)^3.
float scrollEaseOutCubic(float t);

class Scroller : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    static void describe(TypeBuilder<Scroller>& t);

    // Designer fields.
    // The rectangle whose length one drag across moves `scrollSensitivity` items; the own
    // rectangle when unset.
    Handle<RectTransform> viewport;
    ScrollDirection scrollDirection = ScrollDirection::Horizontal;
    float scrollSensitivity = 1;
    bool draggable = true;
    bool snap = true;
    // Seconds of the glide to an item after a release.
    float snapDuration = 0.3f;
    // Items per second above which a release counts as a flick toward the next item.
    float flickVelocity = 2.5f;

    Event<float> onValueChanged;
    // Only for releases of a drag: the item the glide ends on.
    Event<int> onSelectionChanged;

    float position() const { return position_; }
    int totalCount() const { return totalCount_; }
    // Sets the number of items; the position is clamped into the new list.
    void setTotalCount(int count);
    // Moves to the item at once (stopping any glide) and raises onValueChanged.
    void jumpTo(int index);
    // Glides to `position` over `duration` seconds of real time; onComplete runs when it arrives
    // (not when a drag or another scroll interrupts it). A duration of 0 or less moves at once.
    void scrollTo(float position, float duration, ScrollEase ease = scrollEaseOutCubic,
                  std::function<void()> onComplete = {});
    bool isScrolling() const { return gliding_; }
    bool isDragging() const { return dragging_; }

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;
    void onFrame() override;
    void onDisable() override;

private:
    void setPosition(float position);
    float clampToList(float position) const;
    float viewportLength() const;

    float position_ = 0;
    int totalCount_ = 0;
    bool dragging_ = false;
    float velocity_ = 0; // items per second while dragged, smoothed
    double lastDragTime_ = 0;
    bool movedThisFrame_ = false;
    bool gliding_ = false;
    float glideFrom_ = 0, glideTo_ = 0, glideDuration_ = 0, glideElapsed_ = 0;
    ScrollEase glideEase_;
    std::function<void()> glideDone_;
};

} // namespace sw
