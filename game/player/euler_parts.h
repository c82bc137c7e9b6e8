// Parts of Quat::eulerAngles() alone, and Quat::euler() for turns whose pitch and roll stay, equal
// to them bit for bit, for per-frame code that needs only some of the three angles (each angle
// left out saves an arc tangent, each turn kept a sine and a cosine).
#pragma once

#include "engine/core/math.h"

namespace sw {

// eulerAngles().y: the heading, in degrees 0..360.
float yawOf(Quat rotation);

// eulerAngles().x and .z: the pitch and the roll, in degrees 0..360.
Vec2 pitchAndRollOf(Quat rotation);

// Quat::euler(pitch, heading, roll), with the pitch and roll turns made again only when the pitch
// or the roll changed (compared bit for bit).
class HeadingTurn {
public:
    Quat operator()(float pitch, float heading, float roll);

private:
    float made_[2] = {0, 0}; // the pitch and roll the turns below were made for
    Quat pitchTurn_, rollTurn_;
    bool ready_ = false;
};

} // namespace sw
