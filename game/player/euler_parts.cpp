#include "game/player/euler_parts.h"

#include <cstring>

namespace sw {

Quat HeadingTurn::operator()(float pitch, float heading, float roll) {
    const float now[2] = {pitch, roll};
    if (!ready_ || std::memcmp(now, made_, sizeof now) != 0) {
        pitchTurn_ = Quat::angleAxis(pitch, Vec3::right());
        rollTurn_ = Quat::angleAxis(roll, Vec3::forward());
        std::memcpy(made_, now, sizeof now);
        ready_ = true;
    }
    // Quat::euler's order: by the heading, then the pitch, then the roll.
    return Quat::angleAxis(heading, Vec3::up()) * pitchTurn_ * rollTurn_;
}

} // namespace sw
