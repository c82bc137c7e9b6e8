#include "game/player/euler_parts.h"

#include <cmath>
#include <cstring>

namespace sw {

namespace {

// As eulerAngles() folds each angle into 0..360.
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f && r < 360.0f + 1e-4f) r = 0.0f;
    return r;
}

// The sine of the pitch, and whether it is so near a quarter turn that the twist is all heading.
struct Pitch {
    Quat q; // normalised
    float sinX;
    bool locked;
};

Pitch pitchOf(Quat rotation) {
    const Quat q = rotation.normalized();
    const float sinX = clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    return {q, sinX, std::fabs(sinX) > 0.99999f};
}

} // namespace

float yawOf(Quat rotation) {
    const auto [q, sinX, locked] = pitchOf(rotation);
    const float ey =
        locked ? std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg
               : std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    return wrap360(ey);
}

Vec2 pitchAndRollOf(Quat rotation) {
    const auto [q, sinX, locked] = pitchOf(rotation);
    if (locked) return {wrap360(std::copysign(90.0f, sinX)), wrap360(0.0f)};
    const float ex = std::asin(sinX) * kRad2Deg;
    const float ez =
        std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
    return {wrap360(ex), wrap360(ez)};
}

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
