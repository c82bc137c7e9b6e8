#include "engine/core/time.h"

#include <chrono>
#include <cmath>

namespace sw {

static double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

SteadyClock::SteadyClock() : origin_(steadySeconds()) {}

double SteadyClock::now() const {
    return steadySeconds() - origin_;
}

double Time::realtimeSinceStartup() const {
    return clock_ ? clock_->now() - clockStart_ : unscaledTime_;
}

void Time::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) return;
    timeScale_ = scale;
}

} // namespace sw
