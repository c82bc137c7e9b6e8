// The splash of the start scene: after consent it counts `loadingTime` seconds of game time, then
// loads "MainMenu" on top of itself in the background and, once that is done, unloads the start
// scene.
#pragma once

#include "engine/core/component.h"

namespace sw {

class SplashScreenUI : public Component {
public:
    static void describe(TypeBuilder<SplashScreenUI>& t);
    static constexpr const char* kNextScene = "MainMenu";

    // Starts (or restarts) the countdown.
    void startCountdown() {
        _isPolicyRead = true;
        _timer = 0;
    }
    void onFrame() override;

    bool _isPolicyRead = false; // the countdown is running
    float _timer = 0;
    float loadingTime = 5;

private:
    Routine loadSequence();
    bool loading_ = false;
};

} // namespace sw
