/*
 * Keeps a fractional position along a list and moves it by jump, by drag or by a timed glide. A
 * drag turns pointer movement into items and smooths a velocity from it; the release reads that
 * velocity to pick an item and hands over to scrollTo. From then on onFrame advances the glide
 * until it arrives. Beginning a drag or jumping cancels a running glide and drops its completion
 * callback.
 */
#include "engine/ui/scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void Scroller::describe(TypeBuilder<Scroller>& t) {
    t.field("viewport", &Scroller::viewport)
        .field("scrollDirection", &Scroller::scrollDirection)
        .field("scrollSensitivity", &Scroller::scrollSensitivity)
        .field("draggable", &Scroller::draggable)
        .field("snap", &Scroller::snap)
        .field("snapDuration", &Scroller::snapDuration)
        .field("flickVelocity", &Scroller::flickVelocity)
        .field("onValueChanged", &Scroller::onValueChanged)
        .field("onSelectionChanged", &Scroller::onSelectionChanged)
        .operation("JumpTo", &Scroller::jumpTo);
}

float scrollEaseOutCubic(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

void Scroller::setTotalCount(int count) {
    totalCount_ = std::max(0, count);
    // Position 7 in a list cut to 5 items moves to 4; a position that still fits raises no event.
    const float clamped = clampToList(position_);
    if (clamped != position_) setPosition(clamped);
}

float Scroller::clampToList(float position) const {
    // An empty list has its upper bound held at 0, because std::clamp needs bounds in order.
    return std::clamp(position, 0.0f, float(std::max(0, totalCount_ - 1)));
}

void Scroller::setPosition(float position) {
    position_ = position;
    onValueChanged.raise(position_);
}

void Scroller::jumpTo(int index) {
    // The glide is stopped before the position is announced, so a listener may start a new one.
    gliding_ = false;
    glideDone_ = nullptr;
    setPosition(clampToList(float(index)));
}

// The target is used as given, without clamping to the list; jumpTo and onEndDrag clamp theirs
// beforehand.
void Scroller::scrollTo(float position, float duration, ScrollEase ease, std::function<void()> onComplete) {
    if (duration <= 0) {
        gliding_ = false;
        glideDone_ = nullptr;
        setPosition(position);
        if (onComplete) onComplete();
        return;
    }
    gliding_ = true;
    glideFrom_ = position_;
    glideTo_ = position;
    glideDuration_ = duration;
    glideElapsed_ = 0;
    // Calling an empty std::function throws, so an empty ease is replaced here and onFrame can
    // call it unchecked.
    glideEase_ = ease ? std::move(ease) : ScrollEase(scrollEaseOutCubic);
    glideDone_ = std::move(onComplete);
}

float Scroller::viewportLength() const {
    const RectTransform* rect = viewport.get();
    if (!rect) rect = gameObject().getComponent<RectTransform>();
    if (!rect) return 1;
    const Rect screen = rect->screenRect();
    // The floor of 1 keeps the division in onDrag finite for a rectangle with no extent.
    return std::max(1.0f, scrollDirection == ScrollDirection::Horizontal ? screen.width : screen.height);
}

void Scroller::onBeginDrag(const PointerEventData&) {
    if (!draggable || totalCount_ == 0) return;
    dragging_ = true;
    gliding_ = false; // the finger catches a glide
    glideDone_ = nullptr;
    velocity_ = 0;
    lastDragTime_ = world().time().unscaledTime();
}

void Scroller::onDrag(const PointerEventData& event) {
    if (!dragging_) return;
    // Dragging toward the start of the list shows later items, as a finger pushes a strip.
    const float along = scrollDirection == ScrollDirection::Horizontal ? -event.delta.x : event.delta.y;
    // With a viewport 400 pixels wide and sensitivity 1, a drag of 100 pixels to the left moves
    // 0.25 items.
    const float moved = along / viewportLength() * scrollSensitivity;
    const double now = world().time().unscaledTime();
    // Two events with the same time would divide by zero, so the step is at least a millisecond.
    const float dt = std::max(1e-3f, float(now - lastDragTime_));
    lastDragTime_ = now;
    // Half of the old velocity stays: from rest, samples of 4 items per second give 2, then 3.
    velocity_ = 0.5f * velocity_ + 0.5f * (moved / dt);
    movedThisFrame_ = true;
    setPosition(clampToList(position_ + moved));
}

void Scroller::onEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (!snap || totalCount_ == 0) return;
    float target = std::round(position_);
    // A flick acts only where rounding has not already gone its way. At 2.2 and velocity 3,
    // rounding gives 2 and the flick makes it 3; at 2.7 rounding gives 3 and that stands.
    if (velocity_ > flickVelocity && target <= position_) target = std::floor(position_) + 1;
    if (velocity_ < -flickVelocity && target >= position_) target = std::ceil(position_) - 1;
    target = clampToList(target);
    scrollTo(target, snapDuration);
    // Raised after scrollTo has started the glide, so with a positive snapDuration listeners hear
    // the item before the position reaches it.
    onSelectionChanged.raise(int(target));
}

void Scroller::onFrame() {
    const float dt = world().time().unscaledDeltaTime();
    // The exponential makes the decay follow elapsed time, not the number of frames: after 0.1 s
    // about 30% is left.
    if (dragging_) {
        // A finger that holds still loses its flick.
        if (!movedThisFrame_) velocity_ *= std::exp(-12.0f * dt);
        movedThisFrame_ = false;
        return;
    }
    if (!gliding_) return;
    glideElapsed_ += dt;
    const float t = std::min(1.0f, glideElapsed_ / glideDuration_);
    const float p = glideFrom_ + (glideTo_ - glideFrom_) * glideEase_(t);
    if (t >= 1) {
        gliding_ = false;
        // Lands on the exact target, whatever the ease returned at 1.
        setPosition(glideTo_);
        // Moved to a local first, since the callback may call scrollTo, which assigns glideDone_
        // again.
        if (auto done = std::move(glideDone_)) done();
        return;
    }
    setPosition(p);
}

void Scroller::onDisable() {
    // A list shown again starts from rest at the glide's end (not announced: the list it drives
    // is being switched off too).
    dragging_ = false;
    if (gliding_) {
        gliding_ = false;
        position_ = glideTo_;
    }
    glideDone_ = nullptr;
}

} // namespace sw
