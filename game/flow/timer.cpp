/*
 * Drives the bar from a routine that wakes each frame and reads unscaled time, so it also runs
 * while the game is paused.
 */
#include "game/flow/timer.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void Timer::describe(TypeBuilder<Timer>& t) {
    t.field("timeBar", &Timer::timeBar).field("onTimerOver", &Timer::onTimerOver);
}

void Timer::onEnable() {
    setFill(1);
}

void Timer::setFill(float fill) {
    if (Image* bar = timeBar.get()) bar->setFillAmount(fill);
}

void Timer::startTimer(float seconds) {
    // Otherwise two routines would move the bar and raise the event twice.
    stopTimer();
    setFill(1);
    countdown_ = startRoutine(countdown(seconds));
}

void Timer::stopTimer() {
    if (countdown_.valid()) stopRoutine(countdown_);
    countdown_ = {};
}

Routine Timer::countdown(float seconds) {
    const double start = world().time().unscaledTime();
    for (;;) {
        co_await nextFrame();
        const double elapsed = world().time().unscaledTime() - start;
        // A hair of slack so that exactly `seconds` of 1/60 s frames ends on time.
        const bool over = elapsed + 1e-6 >= double(seconds);
        // For 5 seconds with 2 elapsed the fill is 0.6; for 0 seconds `over` is already true, so
        // nothing is divided by 0.
        const float fill = over ? 0.0f : float(1.0 - elapsed / double(seconds));
        setFill(fill);
        if (fill <= 0) break;
    }
    // Cleared before the event, so a listener may start the timer again without losing the new
    // handle.
    countdown_ = {};
    onTimerOver.raise();
}

} // namespace sw
