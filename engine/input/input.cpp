/*
 * Turns raw device reports into input state that holds still for one frame. Reports go into
 * working records for fingers, buttons and axes, and endFeeding() publishes the touches and
 * smoothed axis values the game reads. Both the real mouse and the finger that stands in for it
 * end in applyButton(), so they share one set of edge rules. beginFrame() must run first: it
 * clears the last frame's edges, then replays whatever had to wait.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace sw {

namespace {

// Phases that must stay visible for a frame of their own; feedTouch() lets no different phase
// overwrite them within it.
bool isEdge(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}

bool isEnd(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}

// Indexed by the enum's value in both directions, so the order must match TouchPhase.
constexpr std::string_view kPhaseNames[] = {"began", "moved", "stationary", "ended", "cancelled"};

} // namespace

std::optional<TouchPhase> touchPhaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kPhaseNames); ++i)
        if (kPhaseNames[i] == name) return TouchPhase(i);
    return std::nullopt;
}

std::string_view touchPhaseName(TouchPhase phase) {
    return kPhaseNames[std::size_t(phase)];
}

Input::Input() {
    defineAxis(kHorizontal, {});
    defineAxis(kVertical, {});
    defineAxis(
        kScrollWheel,
        {.sensitivity = 0, .gravity = 0, .dead = 0, .snap = false, .holdsValue = false, .smoothed = false});
}

void Input::defineAxis(std::string_view name, AxisSettings settings) {
    if (Axis* axis = findAxis(name)) {
        axis->settings = settings;
        return;
    }
    axes_.push_back({std::string(name), settings});
}

// ---- Frame ----

void Input::beginFrame(float unscaledDeltaTime) {
    deltaTime_ = unscaledDeltaTime;
    feeding_ = true;

    // Kept buffers and an in-place pass: a frame's input handling allocates nothing.
    heldOver_.clear();
    // Survivors slide down over ended fingers in their old order, which keeps index 0 the oldest.
    // A held-over phase is saved before its finger can be dropped: Ended then Began in one frame
    // drops the finger here and starts a new one below.
    std::size_t kept = 0;
    for (Finger& finger : fingers_) {
        if (finger.heldOver) heldOver_.push_back({finger.touch.fingerId, *finger.heldOver});
        if (isEnd(finger.touch.phase)) continue;
        finger.touch.phase = TouchPhase::Stationary;
        finger.touch.deltaPosition = {};
        finger.fedThisFrame = false;
        finger.heldOver.reset();
        fingers_[kept++] = finger;
    }
    fingers_.resize(kept);

    for (Button& button : buttons_) {
        button.down = false;
        button.up = false;
    }
    for (int b = 0; b < kMouseButtons; ++b) {
        // The exchange empties the slot first; otherwise applyButton() would see a change still
        // waiting and merely store this one again.
        if (const std::optional<bool> pending =
                std::exchange(buttons_[std::size_t(b)].heldOver, std::nullopt))
            applyButton(b, *pending);
    }
    // Runs after both loops above: feedTouch() may add to fingers_, and a finger acting as the
    // mouse needs the old button edges cleared.
    for (const auto& [fingerId, event] : heldOver_)
        feedTouch(fingerId, event.first, event.second);

    for (Axis& axis : axes_) {
        if (!axis.settings.holdsValue) axis.raw = 0;
    }
}

void Input::endFeeding() {
    if (!feeding_) return;
    feeding_ = false;
    touches_.clear();
    for (const Finger& finger : fingers_)
        touches_.push_back(finger.touch);

    for (Axis& axis : axes_) {
        const AxisSettings& s = axis.settings;
        if (!s.smoothed) {
            axis.value = axis.raw;
            continue;
        }
        // With the default sensitivity 3 and a 0.02 s frame, each step is 0.06, so a raw value of
        // 1 is reached from 0 in 17 frames.
        const float target = std::fabs(axis.raw) <= s.dead ? 0.0f : axis.raw;
        if (target == 0) {
            axis.value = moveTowards(axis.value, 0, s.gravity * deltaTime_);
            continue;
        }
        // A value of 0.5 with a target of -1 restarts from 0 and moves below zero in the same
        // frame.
        if (s.snap && axis.value != 0 && (axis.value > 0) != (target > 0)) axis.value = 0;
        axis.value = moveTowards(axis.value, target, s.sensitivity * deltaTime_);
    }
}

// ---- Touches ----

void Input::feedTouch(int fingerId, TouchPhase phase, Vec2 position) {
    Finger* finger = findFinger(fingerId);
    if (finger && finger->fedThisFrame && finger->touch.phase != phase) {
        // A second, different phase in one frame. Edges must each be seen once, so whatever
        // follows an edge waits for the next frame; plain movement folds into the frame's phase.
        if (isEdge(finger->touch.phase) || finger->heldOver) {
            // A waiting edge keeps its phase and only takes the newer position; a waiting movement
            // gives way. Began, Moved, Ended in one frame shows Began now and Ended next.
            if (finger->heldOver && isEdge(finger->heldOver->first) && !isEdge(phase)) {
                finger->heldOver->second = position;
            } else {
                finger->heldOver = {phase, position};
            }
            return;
        }
    }
    applyTouch(finger, fingerId, phase, position);
}

void Input::applyTouch(Finger* finger, int fingerId, TouchPhase phase, Vec2 position) {
    if (!finger) {
        if (isEnd(phase)) return;
        fingers_.push_back({Touch{fingerId, position, {}, TouchPhase::Began}, true, std::nullopt});
        simulateMouse(fingerId, TouchPhase::Began, position);
        return;
    }
    Touch& touch = finger->touch;
    if (phase == TouchPhase::Began) {
        // A Began for a finger still on the screen: the end was missed; treat it as a new press.
        touch.deltaPosition = {};
    } else {
        // Sums over the frame: 10 to 14 to 20 gives 4 + 6 = 10.
        touch.deltaPosition += position - touch.position;
    }
    // Movement folded into a Moved frame keeps it Moved even if a Stationary follows.
    if (!(finger->fedThisFrame && touch.phase == TouchPhase::Moved && phase == TouchPhase::Stationary))
        touch.phase = phase;
    touch.position = position;
    finger->fedThisFrame = true;
    simulateMouse(fingerId, phase, position);
}

void Input::simulateMouse(int fingerId, TouchPhase phase, Vec2 position) {
    // A real mouse, once seen, owns the mouse state (and the UI treats it as its own pointer).
    if (!touchSupported_ || !simulateMouse_ || mousePresent_) return;
    if (phase == TouchPhase::Began) {
        // One finger at a time drives the mouse. When it lifts, another finger already down does
        // not take over; the next Began does.
        if (mouseFinger_) return;
        mouseFinger_ = fingerId;
        mousePosition_ = position;
        applyButton(0, true);
        return;
    }
    if (mouseFinger_ != fingerId) return;
    mousePosition_ = position;
    if (isEnd(phase)) {
        mouseFinger_.reset();
        applyButton(0, false);
    }
}

const Touch& Input::getTouch(int index) const {
    assert(index >= 0 && index < touchCount() && "getTouch: index must be below touchCount()");
    // Where asserts are compiled out, a bad index yields an empty touch instead of a read past the
    // list.
    if (index < 0 || index >= touchCount()) return noTouch_;
    return touches_[std::size_t(index)];
}

const Touch* Input::findTouch(int fingerId) const {
    for (const Touch& touch : touches_)
        if (touch.fingerId == fingerId) return &touch;
    return nullptr;
}

Input::Finger* Input::findFinger(int fingerId) {
    for (Finger& finger : fingers_)
        if (finger.touch.fingerId == fingerId) return &finger;
    return nullptr;
}

// ---- Mouse ----

void Input::feedMouseButton(int button, bool down, Vec2 position) {
    // Any report marks the mouse as present, even one for a button outside the range kept here.
    mousePresent_ = true;
    mousePosition_ = position;
    if (button < 0 || button >= kMouseButtons) return;
    applyButton(button, down);
}

void Input::feedMousePosition(Vec2 position) {
    mousePresent_ = true;
    mousePosition_ = position;
}

void Input::applyButton(int index, bool down) {
    Button& button = buttons_[std::size_t(index)];
    // While a change waits, the latest report replaces it. Press, release, press in one frame
    // leaves a press waiting, which the next frame finds already held, so no new edge appears.
    if (button.heldOver) {
        button.heldOver = down;
        return;
    }
    if (down == button.held) return;
    // A press and a release in one frame: the second waits so both edges are seen.
    if ((down && button.up) || (!down && button.down)) {
        button.heldOver = down;
        return;
    }
    button.held = down;
    button.down = down;
    button.up = !down;
}

bool Input::getMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && buttons_[std::size_t(button)].down;
}

bool Input::getMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && buttons_[std::size_t(button)].held;
}

bool Input::getMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && buttons_[std::size_t(button)].up;
}

// ---- Axes ----

void Input::feedScroll(float delta) {
    if (Axis* axis = findAxis(kScrollWheel)) axis->raw += delta;
}

bool Input::setAxisInput(std::string_view name, float value) {
    Axis* axis = findAxis(name);
    if (!axis) return false;
    axis->raw = value;
    return true;
}

float Input::getAxis(std::string_view name) const {
    const Axis* axis = findAxis(name);
    return axis ? axis->value : 0.0f;
}

float Input::getAxisRaw(std::string_view name) const {
    const Axis* axis = findAxis(name);
    if (!axis) return 0.0f;
    // The dead zone applies to the reading only; the stored raw value stays as fed.
    return std::fabs(axis->raw) <= axis->settings.dead ? 0.0f : axis->raw;
}

Input::Axis* Input::findAxis(std::string_view name) {
    for (Axis& axis : axes_)
        if (axis.name == name) return &axis;
    return nullptr;
}

const Input::Axis* Input::findAxis(std::string_view name) const {
    for (const Axis& axis : axes_)
        if (axis.name == name) return &axis;
    return nullptr;
}

} // namespace sw
