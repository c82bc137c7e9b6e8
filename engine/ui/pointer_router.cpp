/*
 * Keeps one record per held pointer, from its press to its release, and turns input into events
 * for the targets chosen at the press. Handlers run inside deliver and may change the list of
 * pointers, so events are sent from copies and a record is looked up again after a delivery before
 * it is used.
 */
#include "engine/ui/pointer_router.h"

#include <algorithm>

#include "engine/input/input.h"

namespace sw {

void PointerRouter::pointerDown(int pointerId, Vec2 position, PointerScene& scene) {
    // A press on a pointer still held means its release was missed: finish that one first.
    if (const Pointer* held = find(pointerId)) pointerUp(pointerId, held->data.position, scene, true);

    Pointer pointer;
    pointer.data.pointerId = pointerId;
    pointer.data.position = position;
    pointer.data.pressPosition = position;
    pointer.data.pressedRaw = scene.raycast(position);
    if (pointer.data.pressedRaw != 0) {
        const PointerTarget hit = pointer.data.pressedRaw;
        pointer.press = scene.findHandler(hit, PointerEventKind::Down);
        // A widget that only clicks still takes the press, so the click can follow.
        if (pointer.press == 0) pointer.press = scene.findHandler(hit, PointerEventKind::Click);
        // Looked up apart from the press, so the two can differ: for a button inside a list, the
        // button takes the press and the list the drag.
        pointer.drag = scene.findHandler(hit, PointerEventKind::Drag);
        pointer.eligibleForClick = true;
    }
    // A press that hits nothing is recorded too: isPressed reports it, but with no press or drag
    // target it sends no events.
    pointers_.push_back(pointer);
    // Handlers may press or release other pointers, so deliver from a copy.
    const Pointer sent = pointer;
    if (sent.press != 0) scene.deliver(sent.press, PointerEventKind::Down, sent.data);
}

void PointerRouter::pointerMove(int pointerId, Vec2 position, PointerScene& scene) {
    Pointer* pointer = find(pointerId);
    if (!pointer) return;
    pointer->data.delta = position - pointer->data.position;
    pointer->data.position = position;
    if (pointer->drag == 0) return;

    if (!pointer->data.dragging) {
        // Measured straight from the press point, not along the path: with the default threshold
        // of 10, moving 8 pixels out and back starts nothing, while a distance of exactly 10
        // begins the drag.
        if ((position - pointer->data.pressPosition).length() < dragThreshold) return;
        pointer->data.dragging = true;
        const Pointer sent = *pointer;
        scene.deliver(sent.drag, PointerEventKind::BeginDrag, sent.data);
        pointer = find(pointerId);
        if (!pointer) return;
    }
    // Dragging something other than the pressed widget (a list under a button) ends the press.
    if (pointer->press != 0 && pointer->press != pointer->drag) {
        const Pointer sent = *pointer;
        // Cleared before the delivery so that the later release sends neither a second Up nor a
        // Click.
        pointer->press = 0;
        pointer->eligibleForClick = false;
        scene.deliver(sent.press, PointerEventKind::Up, sent.data);
        pointer = find(pointerId);
        if (!pointer) return;
    }
    const Pointer sent = *pointer;
    scene.deliver(sent.drag, PointerEventKind::Drag, sent.data);
}

void PointerRouter::pointerUp(int pointerId, Vec2 position, PointerScene& scene, bool cancelled) {
    Pointer* pointer = find(pointerId);
    if (!pointer) return;
    // A release at a new point counts as a move first, so that last step can still begin a drag
    // and end the press of another widget.
    if (position != pointer->data.position) pointerMove(pointerId, position, scene);
    pointer = find(pointerId);
    if (!pointer) return;

    const Pointer sent = *pointer;
    // Removed before any handler runs, so a handler sees this pointer as released and may press
    // the same id again.
    pointers_.erase(pointers_.begin() + (pointer - pointers_.data()));

    PointerEventData data = sent.data;
    data.delta = {};
    if (sent.press != 0) scene.deliver(sent.press, PointerEventKind::Up, data);
    if (!cancelled && sent.eligibleForClick && sent.press != 0) {
        // A click needs the release over the widget that took the press.
        const PointerTarget over = scene.raycast(position);
        // Compares handlers rather than the objects hit, so pressing a button's label and
        // releasing on its background still clicks the button.
        if (over != 0 && scene.findHandler(over, PointerEventKind::Click) == sent.press)
            scene.deliver(sent.press, PointerEventKind::Click, data);
    }
    if (sent.data.dragging) {
        // EndDrag comes last and is the one event here with dragging false; an Up or Click sent
        // before it still carries true, which lets a handler tell the end of a drag from a plain
        // tap.
        data.dragging = false;
        scene.deliver(sent.drag, PointerEventKind::EndDrag, data);
    }
}

void PointerRouter::process(const Input& input, PointerScene& scene) {
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.getTouch(i);
        switch (touch.phase) {
        case TouchPhase::Began:
            pointerDown(touch.fingerId, touch.position, scene);
            break;
        case TouchPhase::Moved:
            pointerMove(touch.fingerId, touch.position, scene);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            pointerUp(touch.fingerId, touch.position, scene);
            break;
        case TouchPhase::Cancelled:
            pointerUp(touch.fingerId, touch.position, scene, true);
            break;
        }
    }
    if (!input.mousePresent()) return;
    const Vec2 mouse = input.mousePosition();
    if (input.getMouseButtonDown(0)) {
        pointerDown(kMousePointer, mouse, scene);
    } else if (mouse != lastMousePosition_) {
        pointerMove(kMousePointer, mouse, scene);
    }
    // Not an else branch, so a button pressed and released within one frame gives both events.
    if (input.getMouseButtonUp(0)) pointerUp(kMousePointer, mouse, scene);
    lastMousePosition_ = mouse;
}

// Both calls use the same point, so no move is made in between and no drag can begin.
void PointerRouter::tap(Vec2 position, PointerScene& scene, int pointerId) {
    pointerDown(pointerId, position, scene);
    pointerUp(pointerId, position, scene);
}

PointerTarget PointerRouter::pressedTarget(int pointerId) const {
    const Pointer* pointer = find(pointerId);
    return pointer ? pointer->press : 0;
}

PointerRouter::Pointer* PointerRouter::find(int pointerId) {
    for (Pointer& pointer : pointers_)
        if (pointer.data.pointerId == pointerId) return &pointer;
    return nullptr;
}

const PointerRouter::Pointer* PointerRouter::find(int pointerId) const {
    for (const Pointer& pointer : pointers_)
        if (pointer.data.pointerId == pointerId) return &pointer;
    return nullptr;
}

} // namespace sw
