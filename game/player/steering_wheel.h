// The older on-screen wheel: turns without a limit while a pointer circles its centre, and
// returns to 0 when released. Nothing in the game reads it; kept for designer scenes that use it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui.h"
#include "game/player/pointer_relay.h"

namespace sw {

class World;

class SteeringWheel : public Component {
public:
    static void describe(TypeBuilder<SteeringWheel>& t);
    Handle<Graphic> UI_Element;
    Handle<RectTransform> rectT;
    Vec2 centerPoint;
    float wheelReleasedSpeed = 200;
    float wheelAngle = 0;
    float wheelPrevAngle = 0;
    bool wheelBeingHeld = false;

    // The most recently created wheel of the world, or nullptr.
    static SteeringWheel* instance(World& world);

    float getClampedValue() const { return wheelAngle; }
    float getAngle() const { return wheelAngle; }

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    void pressed(const PointerEventData& event);
    void dragged(const PointerEventData& event);
    void released(const PointerEventData& event);
};

} // namespace sw
