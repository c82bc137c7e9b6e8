/*
 * Draws come from four words of state that setSeed() fills and nextU64() advances; the other
 * methods shape that output into ranges and points. The circle and sphere methods retry until a
 * point fits, so how many draws they use varies.
 */
#include "engine/core/random.h"

#include <cmath>

namespace sw {

namespace {
std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    // k must be 1 to 63, as shifting by the full 64 bits is undefined.
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::setSeed(std::uint64_t seed) {
    // splitMix advances seed on each pass, so even seed 0 avoids an all-zero state, which the
    // generator could never leave.
    for (auto& s : state_)
        s = splitMix(seed);
}

std::uint64_t Random::nextU64() {
    // xoshiro256**
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

float Random::value() {
    // 24 random bits over [0, 2^24] so that both ends can come up.
    const std::uint64_t bits = nextU64() >> 40;
    return float(bits) / float((1u << 24) - 1);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened first because max - min can overflow an int. From -2 to 3 the span is 5, giving -2
    // to 2.
    const std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
    return int(std::int64_t(min) + std::int64_t(nextU64() % span));
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        const Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        const Vec3 p = insideUnitSphere();
        const float len = p.length();
        // Points almost at the centre are redrawn, as dividing by their length would be imprecise
        // or divide by zero.
        if (len > 1e-3f) return p / len;
    }
}

} // namespace sw
