#include "engine/core/time.h"

#include <chrono>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sw {

double steadySeconds() {
#ifdef __EMSCRIPTEN__
    // The page's own clock, read directly: the standard library's path to it costs several times
    // more in this build.
    return emscripten_get_now() * 1e-3;
#else
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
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
