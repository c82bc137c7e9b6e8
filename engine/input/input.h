// Player input for one frame: touches, the mouse and named axes.
//
// The World owns one Input. Each frame the platform calls beginFrame(), feeds what the devices
// (or a script) reported since the last frame, then endFeeding(); after that the frame's updates
// read it. Positions are screen pixels from the bottom-left, y up.
//
// Touches: a finger fed Began reads Began in that frame; in later frames it reads Stationary
// unless it is fed Moved (or Stationary) again; Ended and Cancelled are seen for exactly one frame
// and the finger is gone in the next. Touch index 0 is the oldest finger on the screen. A phase
// that would hide another phase of the same frame (a tap that begins and ends between two frames)
// is held over to the next frame, so every phase is seen once.
//
// Mouse: on a device without touch the mouse is the pointer, and the game reads its primary
// button (0) and position. On a touch device the first finger also drives button 0 and the mouse
// position (so "tap anywhere" code written against the mouse works on phones), unless
// setSimulateMouseWithTouches(false) or a real mouse has been fed.
//
// Axes: "Horizontal" and "Vertical" hold the raw value last fed (keys, a pad or a script line);
// getAxis() moves toward it by `sensitivity` units a second and falls back to 0 by `gravity` units
// a second, jumping to 0 first when the raw value flips sign. "Mouse ScrollWheel" is the wheel
// movement of this frame (raw and smoothed alike) and reads 0 in frames without movement.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace sw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// "began", "moved", "stationary", "ended", "cancelled" (as script lines write them).
std::optional<TouchPhase> touchPhaseFromName(std::string_view name);
std::string_view touchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    Vec2 position;
    // Movement since the previous frame, in pixels.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct AxisSettings {
    // Units a second toward the raw value while it is non-zero.
    float sensitivity = 3;
    // Units a second back to zero while the raw value is zero.
    float gravity = 3;
    // Raw values of at most this size count as zero.
    float dead = 0.001f;
    // A raw value of the opposite sign first snaps the smoothed value to zero.
    bool snap = true;
    // False: the value lasts one frame (wheel movement), true: it holds until fed again (keys).
    bool holdsValue = true;
    // False: getAxis() returns the raw value unsmoothed.
    bool smoothed = true;
};

class Input {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr std::string_view kHorizontal = "Horizontal";
    static constexpr std::string_view kVertical = "Vertical";
    static constexpr std::string_view kScrollWheel = "Mouse ScrollWheel";

    Input();

    // ---- Feeding (the platform) ----

    // Starts a frame: ages last frame's phases and button edges, applies held-over phases.
    // unscaledDeltaTime drives the axis smoothing.
    void beginFrame(float unscaledDeltaTime);
    // Finishes feeding: smooths the axes toward what was fed. Call before the frame's updates; a
    // second call in the same frame does nothing.
    void endFeeding();

    // A phase reported for one finger. Moved and Stationary of an unknown finger start it (a
    // missed Began); Ended and Cancelled of an unknown finger are ignored.
    void feedTouch(int fingerId, TouchPhase phase, Vec2 position);
    void feedMouseButton(int button, bool down, Vec2 position);
    void feedMousePosition(Vec2 position);
    // Wheel movement in notches (positive away from the player); adds up within a frame.
    void feedScroll(float delta);
    // The raw value of a named axis (-1..1 for keys and pads). Unknown names are ignored and
    // return false; hasAxis() tells a script reader in advance.
    bool setAxisInput(std::string_view name, float value);

    void setTouchSupported(bool supported) { touchSupported_ = supported; }
    void setSimulateMouseWithTouches(bool simulate) { simulateMouse_ = simulate; }
    // Adds or reconfigures a named axis (the three standard ones exist from the start).
    void defineAxis(std::string_view name, AxisSettings settings);

    // ---- Reading (the game) ----

    bool touchSupported() const { return touchSupported_; }
    int touchCount() const { return int(touches_.size()); }
    // Touch i of touchCount(), oldest first. Asserts on a bad index.
    const Touch& getTouch(int index) const;
    // The touch of a finger, if it is on the screen this frame.
    const Touch* findTouch(int fingerId) const;

    bool getMouseButtonDown(int button) const;
    bool getMouseButton(int button) const;
    bool getMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    // True once a real mouse was fed (not one simulated from touches).
    bool mousePresent() const { return mousePresent_; }

    // Smoothed value; 0 for an unknown axis.
    float getAxis(std::string_view name) const;
    // Raw value as fed; 0 for an unknown axis.
    float getAxisRaw(std::string_view name) const;
    bool hasAxis(std::string_view name) const { return findAxis(name) != nullptr; }

private:
    struct Finger {
        Touch touch;
        bool fedThisFrame = false;
        std::optional<std::pair<TouchPhase, Vec2>> heldOver;
    };
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
        std::optional<bool> heldOver;
    };
    struct Axis {
        std::string name;
        AxisSettings settings;
        float raw = 0;
        float value = 0;
    };

    void applyTouch(Finger* finger, int fingerId, TouchPhase phase, Vec2 position);
    void applyButton(int button, bool down);
    void simulateMouse(int fingerId, TouchPhase phase, Vec2 position);
    Finger* findFinger(int fingerId);
    Axis* findAxis(std::string_view name);
    const Axis* findAxis(std::string_view name) const;

    std::vector<Finger> fingers_;
    std::vector<std::pair<int, std::pair<TouchPhase, Vec2>>> heldOver_; // refilled each frame
    std::vector<Touch> touches_;
    Touch noTouch_;
    std::array<Button, kMouseButtons> buttons_{};
    std::vector<Axis> axes_;
    Vec2 mousePosition_;
    std::optional<int> mouseFinger_;
    float deltaTime_ = 0;
    bool touchSupported_ = false;
    bool simulateMouse_ = true;
    bool mousePresent_ = false;
    bool feeding_ = false;
};

} // namespace sw
