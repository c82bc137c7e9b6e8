// The main menu's play buttons: a clean run start. The player's health back to its start state,
// kills then points to 0, the run's coins to 0, "ReviveUsed" false, then the sea ("DayMode").
// Play sails an ordinary sea; Daily sails the day's sea (seeded from today's date, the same for
// every player that day).
#pragma once

#include "engine/core/component.h"
#include "game/flow/ui_button.h"

namespace sw {

class HealthSo;
class StarPointSo;
class CoinSo;
class DailySeaSo;

// The run start itself, shared by the play buttons and the result view's Play again.
void startCleanRun(World& world, HealthSo* healthSo, StarPointSo* starPointSo, CoinSo* coinSo);

class PlayButtonActions : public Component {
public:
    static void describe(TypeBuilder<PlayButtonActions>& t);
    // Installs the play actions on the buttons.
    void onCreate() override;
    void playButtonAction();
    // The day's sea; without a date for today (no Today service) it stays in the menu.
    void dailyButtonAction();

    Handle<UIButton> playButton;
    HealthSo* healthSo = nullptr;
    StarPointSo* starPointSo = nullptr;
    CoinSo* coinSo = nullptr;
    Handle<UIButton> dailyButton;
    DailySeaSo* dailySea = nullptr;
};

} // namespace sw
