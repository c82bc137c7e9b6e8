// The result view of the game-over screen, beside the coins and distance of the score panel: the
// run's points, stars and kills, the best to beat (the day's best on a daily run, which it names),
// a "New best!" moment (a sound and a pulse) when the run beat one, and Play again, which starts a
// clean run as the play button does (a daily run plays the same day's sea again). The bests are
// brought up to date once, when the view first shows.
#pragma once

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "game/data/game_enums.h"
#include "game/flow/run_records.h"
#include "game/flow/ui_button.h"

namespace sw {

class CoinSo;
class DailySeaSo;
class HealthSo;
class StarPointSo;
class TargetSo;

class RunResultUI : public Component {
public:
    static void describe(TypeBuilder<RunResultUI>& t);

    StarPointSo* starPointSo = nullptr;
    TargetSo* targetSo = nullptr;
    DailySeaSo* dailySea = nullptr;
    HealthSo* healthSo = nullptr;
    CoinSo* coinSo = nullptr;
    Handle<Text> pointsText;
    Handle<Text> killsText;
    Handle<Text> bestText;
    Handle<Text> newBestText;
    Handle<Text> dayText;
    Handle<UIButton> playAgainButton;
    GameAudiosSounds newBestSound = GameAudiosSounds::ChestOpenPlainSound;
    TweenTiming newBestPulse; // a yoyo on real time: the game is stopped under this view
    float newBestGrowth = 16;

    void onCreate() override;
    void onEnable() override;
    void playAgain();

    const RunRecord& record() const { return record_; }

private:
    void show();
    RunRecord record_;
    bool recorded_ = false;
    bool starting_ = false;
    Tween pulse_;
};

} // namespace sw
