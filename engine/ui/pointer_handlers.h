// What a component implements to receive pointer events: one interface per event kind, so a
// component takes exactly the events it handles and the rest go on to its parents (a button inside
// a dragged list takes the press and the click; the list takes the drag).
//
// The event system delivers each event to the nearest object, from the widget under the pointer up
// through its parents, that has an enabled component on an active object implementing it.
#pragma once

#include "engine/ui/pointer_router.h"

namespace sw {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& event) = 0;
};

// Sent to the widget that took the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& event) = 0;
};

// Press and release on the same widget, without a drag of another widget in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& event) = 0;
};

// Every movement of the pointer after it travelled the drag threshold, to the widget that took
// the drag at the press.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& event) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& event) = 0;
};

// All of the above with empty defaults, for components that want most of them (a drag joystick,
// the steering wheel). A component deriving from it takes every kind of pointer event.
class PointerHandler : public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler,
                       public BeginDragHandler,
                       public DragHandler,
                       public EndDragHandler {
public:
    void onPointerDown(const PointerEventData&) override {}
    void onPointerUp(const PointerEventData&) override {}
    void onPointerClick(const PointerEventData&) override {}
    void onBeginDrag(const PointerEventData&) override {}
    void onDrag(const PointerEventData&) override {}
    void onEndDrag(const PointerEventData&) override {}
};

} // namespace sw
