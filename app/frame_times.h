// The run's frame times, for the snapshot: how long each frame worked, so a long run can say
// whether any frame was slow (over 16 ms) or frozen (over 700 ms).
//
// As a world system it records, at each frame's end, how long the engine's previous frame took
// from its input to its drawing (waits for the display are not work); add() takes exact values
// instead (tests).
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/data/value.h"

namespace sw {

class Engine;

class FrameTimes final : public WorldSystem {
public:
    explicit FrameTimes(const Engine* engine = nullptr) : engine_(engine) {}

    static constexpr double kSlowSeconds = 0.016;
    static constexpr double kFrozenSeconds = 0.7;

    void endOfFrame() override;
    void add(double seconds);
    // A stretch of settled frames timed as a whole (two clock reads, nothing per frame): a headless
    // run's frames after its start-up, for comparing builds.
    void addSettled(long frames, double seconds);

    // {"frames": N, "longestMs": X, "p99Ms": X, "slowFrames": N, "frozenFrames": N}, then
    // "settledFrames": N, "settledMicrosecondsPerFrame": X when a settled stretch was timed.
    DataValue record() const;

private:
    const Engine* engine_;
    std::vector<float> seconds_;
    long settledFrames_ = 0;
    double settledSeconds_ = 0;
};

} // namespace sw
