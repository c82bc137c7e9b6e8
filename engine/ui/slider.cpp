/*
 * Turns pointer positions and numbers set from code into one clamped value, then turns that value
 * into anchors for the fill and handle. The setters and the pointer handlers all end in set(),
 * which clamps, stores, moves the visuals and raises the event last. A public field written
 * directly skips this path, so limits or a direction changed that way show once set() next runs,
 * for instance on enable.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/data/registry.h"

namespace sw {

namespace {

bool isVertical(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}

bool isReversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

} // namespace

float Slider::clampValue(float v) const {
    // Sorted bounds let a range run backwards: with minValue 10 and maxValue 0 the value is still
    // held within 0..10.
    const float lo = std::fmin(minValue, maxValue);
    const float hi = std::fmax(minValue, maxValue);
    float c = clamp(v, lo, hi);
    if (wholeNumbers) c = std::round(c);
    return c;
}

void Slider::setValue(float newValue) {
    set(newValue, true);
}

void Slider::setValueWithoutNotify(float newValue) {
    set(newValue, false);
}

void Slider::set(float v, bool notify) {
    const float next = clampValue(v);
    // Compared after clamping, so dragging on past the end stays silent: in 0..1 with value 1, a
    // request for 5 becomes 1 again.
    const bool changed = next != value;
    value = next;
    updateVisuals();
    if (changed && notify) onValueChanged.raise(value);
}

float Slider::normalizedValue() const {
    // An empty range would make inverseLerp divide by zero.
    if (minValue == maxValue) return 0;
    return inverseLerp(minValue, maxValue, value);
}

void Slider::setNormalizedValue(float normalized) {
    setValue(lerpUnclamped(minValue, maxValue, clamp01(normalized)));
}

void Slider::onEnable() {
    set(value, false);
}

void Slider::onPointerDown(const PointerEventData& event) {
    setFromPointer(event.position);
}

void Slider::onDrag(const PointerEventData& event) {
    setFromPointer(event.position);
}

void Slider::setFromPointer(Vec2 screenPoint) {
    if (!interactable || !isActiveAndEnabled()) return;
    // The area the handle (or else the fill) moves in; the slider's own rectangle otherwise.
    RectTransform* area = nullptr;
    // The handle is tried before the fill. A part with no parent, or whose parent has no
    // rectangle, leaves area null, so the next one gets its turn.
    for (RectTransform* part : {handleRect.get(), fillRect.get()}) {
        if (!part || area) continue;
        if (Transform* parent = part->transform().parent())
            area = parent->gameObject().getComponent<RectTransform>();
    }
    if (!area) area = gameObject().getComponent<RectTransform>();
    if (!area) return;

    const Rect r = area->rect();
    const std::optional<Vec2> found = area->screenToLocal(screenPoint);
    if (!found) return;
    const Vec2 local = *found;
    const bool vertical = isVertical(direction);
    const float length = vertical ? r.height : r.width;
    if (length <= 0) return;
    // Measured from the rectangle's own edge, not its pivot: with r.x -50 and width 100, local.x
    // 25 gives 0.75, and RightToLeft turns that into 0.25.
    float t = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
    t = clamp01(t);
    if (isReversed(direction)) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    const bool vertical = isVertical(direction);
    const bool reversed = isReversed(direction);
    const auto axisSet = [vertical](Vec2 v, float a) { return vertical ? Vec2{v.x, a} : Vec2{a, v.y}; };

    // The other axis keeps its anchors. At n 0.25 the fill spans 0..0.25, or 0.75..1 when
    // reversed.
    if (RectTransform* fill = fillRect.get()) {
        Vec2 lo = fill->anchorMin();
        Vec2 hi = fill->anchorMax();
        lo = axisSet(lo, reversed ? 1 - n : 0);
        hi = axisSet(hi, reversed ? 1 : n);
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed ? 1 - n : n;
        handle->setAnchors(axisSet(handle->anchorMin(), at), axisSet(handle->anchorMax(), at));
    }
}

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("interactable", &Slider::interactable)
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .operation("setValue", &Slider::setValue);
}

} // namespace sw
