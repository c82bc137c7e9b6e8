/*
 * Alternates two countdowns, a rest and a hold, and turns them into one finger's Began, Moved and
 * Ended touches.
 */
#include "app/autopilot.h"

#include <cmath>

#include "engine/input/input.h"

namespace sw {

void Autopilot::feed(Input& input, float frameSeconds) {
    const Vec2 centre = size_ * 0.5f;
    const float radius = std::min(size_.x, size_.y) * 0.2f;
    // Both start values allow a touch, so the first feed presses at once.
    if (!down_) {
        restLeft_ -= frameSeconds;
        if (restLeft_ > 0) return;
        down_ = true;
        holdLeft_ = random_.range(3.0f, 8.0f);
        turnRate_ = random_.range(-40.0f, 40.0f);
        input.feedTouch(0, TouchPhase::Began, centre);
        return;
    }
    holdLeft_ -= frameSeconds;
    heading_ += turnRate_ * frameSeconds;
    // The chance grows with the frame's length, which keeps the rate of turn changes independent
    // of the frame rate.
    if (random_.value() < frameSeconds * 0.5f) turnRate_ = random_.range(-60.0f, 60.0f);
    const float rad = heading_ * kDeg2Rad;
    const Vec2 at = centre + Vec2{std::sin(rad), std::cos(rad)} * radius;
    if (holdLeft_ <= 0) {
        input.feedTouch(0, TouchPhase::Ended, at);
        down_ = false;
        restLeft_ = random_.range(0.2f, 1.0f);
        return;
    }
    input.feedTouch(0, TouchPhase::Moved, at);
}

} // namespace sw
