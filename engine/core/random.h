// The one random source of the engine. Seeded once; every draw in the game comes from here, so a
// run with the same seed and the same inputs is the same run.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace sw {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    // Uniform float in [min, max] (inclusive, as designers expect of a range slider).
    float range(float min, float max);
    // Uniform integer in [min, max) (exclusive upper bound); min when max <= min.
    int range(int min, int max);
    // Uniform float in [0, 1].
    float value();
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();
    std::uint64_t nextU64();

private:
    std::uint64_t state_[4];
};

} // namespace sw
