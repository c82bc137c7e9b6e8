// The run's frame times, for the snapshot: how much CPU time each frame took, so a long run can
// say whether any frame was slow (over 16 ms) or frozen (over 700 ms).
//
// As a world system it measures itself from one frame's end to the next on the calling thread's
// CPU clock; add() takes exact values instead (tests).
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/data/value.h"

namespace sw {

class FrameTimes final : public WorldSystem {
public:
    static constexpr double kSlowSeconds = 0.016;
    static constexpr double kFrozenSeconds = 0.7;

    void endOfFrame() override;
    void add(double cpuSeconds);

    // {"frames": N, "longestMs": X, "p99Ms": X, "slowFrames": N, "frozenFrames": N}
    DataValue record() const;

private:
    std::vector<float> seconds_;
    double lastCpu_ = -1;
};

} // namespace sw
