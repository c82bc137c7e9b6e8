// A slider: a value between minValue and maxValue, set by pressing or dragging along it (while
// interactable) or from code. A change raises onValueChanged with the new value. The fill rectangle
// stretches from the start to the value and the handle sits at the value; both are placed by
// their anchors inside their parents, so designers give them a fill area and a handle area.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace sw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerDownHandler, public DragHandler {
public:
    static void describe(TypeBuilder<Slider>& t);
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    // Values are rounded to whole numbers.
    bool wholeNumbers = false;
    float value = 0;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    // Clamps (and rounds) the value; raises onValueChanged when it changed.
    void setValue(float newValue);
    void setValueWithoutNotify(float newValue);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    void onPointerDown(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEnable() override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void setFromPointer(Vec2 screenPoint);
};

} // namespace sw
