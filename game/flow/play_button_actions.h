// The main menu's play button: a clean run start. The player's health back to its start state,
// kills then points to 0, the run's coins to 0, "ReviveUsed" false, then the sea ("DayMode").
#pragma once

#include "engine/core/component.h"
#include "game/flow/ui_button.h"

namespace sw {

class HealthSo;
class StarPointSo;
class CoinSo;

class PlayButtonActions : public Component {
public:
    static void describe(TypeBuilder<PlayButtonActions>& t);
    // Installs the play action on the button.
    void onCreate() override;
    void playButtonAction();
    // The run start itself, for every way into a new run (the bots' next run too).
    static void startRun(World& world, HealthSo* health, StarPointSo* stars, CoinSo* coins);

    Handle<UIButton> playButton;
    HealthSo* healthSo = nullptr;
    StarPointSo* starPointSo = nullptr;
    CoinSo* coinSo = nullptr;
};

} // namespace sw
