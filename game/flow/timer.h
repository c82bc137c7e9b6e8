// The revive countdown: a bar (a filled image) that empties linearly over the given seconds of
// real time, then raises onTimerOver once. The fill is computed from the real time elapsed since
// the start (1 - elapsed / time), so frame pacing cannot stretch the countdown.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/graphic.h"

namespace sw {

class Timer : public Component {
public:
    static void describe(TypeBuilder<Timer>& t);

    Handle<Image> timeBar;
    Event<> onTimerOver;

    // The bar is full whenever the timer becomes enabled.
    void onEnable() override;
    // Starts (or restarts) the countdown of `seconds` (at least one frame).
    void startTimer(float seconds);
    void stopTimer();
    bool running() const { return countdown_.valid(); }

private:
    Routine countdown(float seconds);
    void setFill(float fill);
    RoutineHandle countdown_;
};

} // namespace sw
