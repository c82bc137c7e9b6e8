#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/ui/ui.h"

namespace sw {

// Passes the pointer events of a widget to callbacks (the wheel listens through it).
class PointerRelay : public Component, public PointerHandler {
public:
    std::function<void(const PointerEventData&)> down, drag, up;
    void onPointerDown(const PointerEventData& e) override {
        if (down) down(e);
    }
    void onDrag(const PointerEventData& e) override {
        if (drag) drag(e);
    }
    void onPointerUp(const PointerEventData& e) override {
        if (up) up(e);
    }
};

} // namespace sw
