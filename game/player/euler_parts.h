// Quat::euler() for turns whose pitch and roll stay, equal to it bit for bit, for per-frame code
// (each turn kept saves a sine and a cosine).
#pragma once

#include "engine/core/math.h"

namespace sw {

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
