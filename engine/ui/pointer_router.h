// Pointer event routing: turns presses, moves and releases of each pointer (a finger, the mouse or
// a scripted press) into the events of the widgets under it.
//
// What is under a point and which widget handles which event is the scene's business
// (PointerScene); the router keeps, per pointer, the widget that took the press and the one being
// dragged, so a drag stays with the widget that got the press wherever the pointer goes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace sw {

class Input;

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };

// An opaque, stable name of a widget's object; 0 is none.
using PointerTarget = std::uint64_t;

struct PointerEventData {
    // Finger id for touches, kMousePointer for the mouse, kScriptedPointer for scripted presses.
    int pointerId = 0;
    // Screen pixels from the bottom-left.
    Vec2 position;
    // Movement since the previous event of this pointer.
    Vec2 delta;
    // Where the pointer went down.
    Vec2 pressPosition;
    // True between the begin-drag and end-drag events.
    bool dragging = false;
    // The widget hit when the pointer went down (before looking for a handler up the hierarchy).
    PointerTarget pressedRaw = 0;
};

inline constexpr int kMousePointer = -1;
inline constexpr int kScriptedPointer = -2;

class PointerScene {
public:
    virtual ~PointerScene() = default;
    // The topmost raycast target under the screen point, or 0.
    virtual PointerTarget raycast(Vec2 screenPoint) = 0;
    // The nearest object at or above `from` in the hierarchy with a handler of `kind`, or 0.
    virtual PointerTarget findHandler(PointerTarget from, PointerEventKind kind) = 0;
    // Calls the handlers of `kind` on the target's object; a target gone meanwhile is skipped.
    virtual void deliver(PointerTarget target, PointerEventKind kind, const PointerEventData& data) = 0;
};

class PointerRouter {
public:
    // Pixels a pressed pointer must travel before a drag begins.
    float dragThreshold = 10;

    void pointerDown(int pointerId, Vec2 position, PointerScene& scene);
    void pointerMove(int pointerId, Vec2 position, PointerScene& scene);
    // cancelled: the pointer was taken away (a cancelled touch): release without a click.
    void pointerUp(int pointerId, Vec2 position, PointerScene& scene, bool cancelled = false);

    // Routes this frame's touches and, when a real mouse is present, its primary button.
    void process(const Input& input, PointerScene& scene);
    // A full press and release at one point (a tap in a single step).
    void tap(Vec2 position, PointerScene& scene, int pointerId = kScriptedPointer);

    // The widget holding the press of a pointer, or 0.
    PointerTarget pressedTarget(int pointerId) const;
    bool isPressed(int pointerId) const { return find(pointerId) != nullptr; }

private:
    struct Pointer {
        PointerEventData data;
        PointerTarget press = 0;
        PointerTarget drag = 0;
        bool eligibleForClick = false;
    };
    Pointer* find(int pointerId);
    const Pointer* find(int pointerId) const;

    std::vector<Pointer> pointers_;
    Vec2 lastMousePosition_;
};

} // namespace sw
