// --autopilot: a bot that plays by touching the screen like a player, so every path it takes is
// the real input path. It holds a finger down and drags it around the screen centre, turning the
// drag direction in a seeded random walk, and lets go and presses again now and then.
#pragma once

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace sw {

class Input;

class Autopilot {
public:
    Autopilot(std::uint64_t seed, Vec2 screenSize) : random_(seed), size_(screenSize) {}
    void setScreenSize(Vec2 size) { size_ = size; }
    // Feeds this frame's touch (call between Input::beginFrame and endFeeding).
    void feed(Input& input, float frameSeconds);

private:
    Random random_;
    Vec2 size_;
    float heading_ = 0;  // degrees, 0 = up the screen
    float turnRate_ = 0; // degrees per second
    float holdLeft_ = 0; // seconds until the finger lifts
    float restLeft_ = 0; // seconds until it touches again
    bool down_ = false;
};

} // namespace sw
