// Pointer events as multicast events, for code that wants to listen to a widget's presses without
// being a component on it (a handler attached from elsewhere at run time). It takes every kind of
// pointer event, so nothing bubbles past the object that carries it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_handlers.h"

namespace sw {

class EventTrigger : public Component, public PointerHandler {
public:
    Event<const PointerEventData&> pointerDown;
    Event<const PointerEventData&> pointerUp;
    Event<const PointerEventData&> pointerClick;
    Event<const PointerEventData&> beginDrag;
    Event<const PointerEventData&> drag;
    Event<const PointerEventData&> endDrag;

    void onPointerDown(const PointerEventData& e) override { pointerDown.raise(e); }
    void onPointerUp(const PointerEventData& e) override { pointerUp.raise(e); }
    void onPointerClick(const PointerEventData& e) override { pointerClick.raise(e); }
    void onBeginDrag(const PointerEventData& e) override { beginDrag.raise(e); }
    void onDrag(const PointerEventData& e) override { drag.raise(e); }
    void onEndDrag(const PointerEventData& e) override { endDrag.raise(e); }
};

} // namespace sw
