// Frame time, the fixed physics step, the time scale and the clocks, as components read them.
#pragma once

#include <cstdint>

namespace sw {

// The wall clock, injected so that tests and headless runs are exact.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0; // seconds
};

// A clock that moves only when told (tests, headless runs).
class ManualClock final : public Clock {
public:
    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

// Seconds on a steady clock from an arbitrary origin: cheap enough to read every frame.
double steadySeconds();

// The process's monotonic clock (window builds).
class SteadyClock final : public Clock {
public:
    SteadyClock();
    double now() const override;

private:
    double origin_;
};

class Time {
public:
    static constexpr float kFixedStep = 0.02f;

    // Seconds of this frame, scaled; inside a physics-step hook it reads as the fixed step.
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // Scaled seconds since start (inside a physics step: the time of that step).
    double time() const { return inPhysicsStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    double unscaledTime() const { return unscaledTime_; }
    // Real seconds since start (the injected clock).
    double realtimeSinceStartup() const;
    float timeScale() const { return timeScale_; }
    // Negative or non-finite scales are refused.
    void setTimeScale(float scale);
    std::uint64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }
    // Longest frame the World accepts; longer frames are cut (no spiral of death).
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

private:
    friend class World;
    const Clock* clock_ = nullptr;
    double clockStart_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = kFixedStep;
    float timeScale_ = 1;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double time_ = 0;
    double fixedTime_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    std::uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

} // namespace sw
