// The game-over screen, created by the player's health binding under "InGameUICanvas" when the
// health reaches zero. It stops the world (a pause hold) and, once per run, when a rewarded ad is
// ready, offers a revive against a real-time countdown ("Revive?"); otherwise, or when the offer is
// declined or runs out, it shows the run's coins and distance ("GameOver") with a button home
// (with an interstitial first when one is ready).
//
// One screen at a time: a second copy made while one is alive destroys itself and does nothing.
// The revive reward reaches the screen through a weak handle, so a reward that arrives after the
// screen is gone does nothing; the reward list runs once. Watch, decline and home each act once.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/combat/game_over_receiver.h"
#include "game/flow/pause_requests.h"
#include "game/flow/ui_button.h"

namespace sw {

class CoinSo;
class TargetSo;
class Timer;
class ScoreSetter;

class GameOverUI : public Component, public GameOverReceiver {
public:
    static void describe(TypeBuilder<GameOverUI>& t);
    static constexpr std::string_view kOpenState = "OptionsMenuOpen";
    static constexpr std::string_view kCloseTrigger = "CloseMenu";
    static constexpr const char* kReviveTitle = "Revive?";
    static constexpr const char* kGameOverTitle = "GameOver";
    // The live screen of the World, or nullptr.
    static GameOverUI* instance(const World& world);

    // Designer data.
    Handle<Text> title;
    Handle<Animator> animator;
    std::string openMenuAnimationClip;
    Handle<GameObject> reviveVisual;
    Handle<Timer> reviveTimer;
    Handle<UIButton> watchAdBtn;
    Handle<UIButton> noWatchAdBtn;
    Handle<GameObject> gameOverVisual;
    Handle<UIButton> returnHomeBtn;
    Handle<ScoreSetter> scoreSetter;
    CoinSo* coinSo = nullptr;
    TargetSo* targetSo = nullptr;

    void onCreate() override;
    void onEnable() override;

    // The hand-off: time stops, then the revive offer or the result.
    void gameOver(float reviveWindowSeconds, std::function<void()> revive) override;
    void showRevive(float seconds, const std::string& titleText);
    void showGameOver(const std::string& titleText);
    void watchAd();
    void decline();
    void returnHome();
    // The close that resumes the run (after a revive).
    void closePopupUI();
    // Runs the revive reward list once (the ads manager's reward action).
    void rewardRevive();

    bool closing() const { return closing_; }
    std::size_t rewardActions() const { return rewardRevive_.size(); }

private:
    void timerOver();
    Routine closeThen(bool goHome);
    // Asks the ads manager, treating a missing manager as "not ready".
    bool rewardedReady();

    std::vector<std::function<void()>> rewardRevive_;
    PauseHold pause_;
    bool duplicate_ = false;
    bool watched_ = false;
    bool closing_ = false;
};

} // namespace sw
