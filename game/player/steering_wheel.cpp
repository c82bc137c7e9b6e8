/*
 * Pointer events from the UI element reach the wheel through a relay and change wheelAngle, and
 * the frame step draws that angle and brings it back to rest while nobody holds the wheel. A press
 * must come before drags, because each drag is measured from the pointer angle stored by the event
 * before it. Without a UI element no events are connected.
 */
#include "game/player/steering_wheel.h"

#include <cmath>

#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/player/drag_steering.h"
#include "game/player/wheel_motion.h"

namespace sw {

SteeringWheel* SteeringWheel::instance(World& world) {
    return instanceOf<SteeringWheel>(world);
}

void SteeringWheel::onCreate() {
    claimInstance(*this, {.laterCopy = LaterCopy::TakesOver});
}

void SteeringWheel::onFirstFrame() {
    Graphic* element = UI_Element.get();
    if (!element) return;
    rectT = &requireRect(element->gameObject());
    // An existing relay is reused, and its three callbacks are replaced.
    PointerRelay* relay = element->gameObject().getComponent<PointerRelay>();
    if (!relay) relay = &element->gameObject().addComponent<PointerRelay>();
    // The relay may outlive this wheel, so it reaches it through a handle.
    const Handle<SteeringWheel> self(this);
    relay->down = [self](const PointerEventData& e) {
        if (SteeringWheel* w = self.get()) w->pressed(e);
    };
    relay->drag = [self](const PointerEventData& e) {
        if (SteeringWheel* w = self.get()) w->dragged(e);
    };
    relay->up = [self](const PointerEventData& e) {
        if (SteeringWheel* w = self.get()) w->released(e);
    };
    const auto corners = rectT->worldCorners();
    // Opposite corners average to the centre: (100, 100) and (300, 300) give (200, 200). It is
    // taken once, and the handlers measure around it from then on.
    const Vec3 mid = (corners[0] + corners[2]) * 0.5f;
    centerPoint = {mid.x, mid.y};
}

void SteeringWheel::onFrame() {
    if (!wheelBeingHeld && !approximately(0.0f, wheelAngle))
        wheelAngle = returnWheelToRest(wheelAngle, wheelReleasedSpeed, world().time().deltaTime());
    // The sign flips for drawing: a wheelAngle of 30 becomes a z rotation of -30.
    if (RectTransform* rect = rectT.get()) rect->transform().setLocalEulerAngles({0, 0, -wheelAngle});
}

void SteeringWheel::pressed(const PointerEventData& event) {
    wheelBeingHeld = true;
    // Only the pointer's angle is stored, so grabbing the rim at any point does not make the wheel
    // jump.
    wheelPrevAngle = unsignedAngleFromUp(event.position - centerPoint);
}

void SteeringWheel::dragged(const PointerEventData& event) {
    const WheelDrag d = dragOlderWheel(wheelAngle, wheelPrevAngle, event.position, centerPoint);
    if (std::isfinite(d.angle)) wheelAngle = d.angle;
    wheelPrevAngle = d.pointerAngle;
}

void SteeringWheel::released(const PointerEventData& event) {
    // The last pointer movement is applied before the hold ends.
    dragged(event);
    wheelBeingHeld = false;
    // Wrapping waits for the release so that full turns can add up during a drag.
    wheelAngle = wrapReleasedWheelAngle(wheelAngle);
}

void SteeringWheel::describe(TypeBuilder<SteeringWheel>& t) {
    t.field("UI_Element", &SteeringWheel::UI_Element)
        .field("rectT", &SteeringWheel::rectT)
        .field("centerPoint", &SteeringWheel::centerPoint)
        .field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed)
        .field("wheelAngle", &SteeringWheel::wheelAngle)
        .field("wheelPrevAngle", &SteeringWheel::wheelPrevAngle)
        .field("wheelBeingHeld", &SteeringWheel::wheelBeingHeld);
}

} // namespace sw
