/*
 * Carries a death from the pause to one of two exits: back to the menu or on with the run.
 * gameOver() takes the hold and picks the revive offer or the result; the offer gives way to the
 * result through timerOver() or decline(), while watchAd() queues a close behind the stored revive
 * for rewardRevive() to run. Both exits share closeThen(), which waits for the closing animation
 * before letting the hold go. The closing_ flag makes the first exit win over later ones.
 */
#include "game/flow/game_over_ui.h"

#include <exception>
#include <utility>

#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/key_manager.h"
#include "game/data/target_so.h"
#include "game/flow/ads_manager.h"
#include "game/flow/score_setter.h"
#include "game/flow/timer.h"
#include "game/save/coin_so.h"
#include "game/save/save_data.h"

namespace sw {

void GameOverUI::describe(TypeBuilder<GameOverUI>& t) {
    t.field("title", &GameOverUI::title)
        .field("animator", &GameOverUI::animator)
        .field("openMenuAnimationClip", &GameOverUI::openMenuAnimationClip)
        .field("reviveVisual", &GameOverUI::reviveVisual)
        .field("reviveTimer", &GameOverUI::reviveTimer)
        .field("watchAdBtn", &GameOverUI::watchAdBtn)
        .field("noWatchAdBtn", &GameOverUI::noWatchAdBtn)
        .field("gameOverVisual", &GameOverUI::gameOverVisual)
        .field("returnHomeBtn", &GameOverUI::returnHomeBtn)
        .field("scoreSetter", &GameOverUI::scoreSetter)
        .field("coinSo", &GameOverUI::coinSo)
        .field("targetSo", &GameOverUI::targetSo)
        .operation("WatchAd", &GameOverUI::watchAd)
        .operation("Decline", &GameOverUI::decline)
        .operation("ReturnHome", &GameOverUI::returnHome)
        .operation("ClosePopupUI", &GameOverUI::closePopupUI);
}

GameOverUI* GameOverUI::instance(const World& world) {
    return instanceOf<GameOverUI>(world);
}

void GameOverUI::onCreate() {
    // One screen per death: a copy made while another is up removes itself.
    if (!claimInstance(*this)) {
        // Calls can still reach the copy after this point, so the flag makes onEnable() and
        // gameOver() return early. A copy therefore takes no pause hold and does not listen to the
        // timer.
        duplicate_ = true;
        return;
    }
    if (UIButton* b = returnHomeBtn.get()) b->setButtonAction(*this, &GameOverUI::returnHome);
    if (UIButton* b = watchAdBtn.get()) b->setButtonAction(*this, &GameOverUI::watchAd);
    if (UIButton* b = noWatchAdBtn.get()) b->setButtonAction(*this, &GameOverUI::decline);
    // The result is filled in here, before it is visible, so it shows the coins and distance as
    // they stood when the screen was created. A missing asset counts as 0.
    if (ScoreSetter* score = scoreSetter.get())
        score->setScore(std::to_string(coinSo ? coinSo->currentCoinCollectedCount() : 0),
                        formatTraveledDistance(targetSo ? targetSo->traveledDistance() : 0.0f));
    // The screen starts on the revive view, which is why showRevive() does not switch the visuals;
    // showGameOver() makes the swap.
    if (GameObject* v = reviveVisual.get()) v->setActive(true);
    if (GameObject* v = gameOverVisual.get()) v->setActive(false);
}

void GameOverUI::onEnable() {
    if (duplicate_) return;
    if (Timer* timer = reviveTimer.get()) listen(timer->onTimerOver, &GameOverUI::timerOver);
}

bool GameOverUI::rewardedReady() {
    AdsManager* ads = AdsManager::instance(world());
    if (!ads) return false;
    // A standard exception is logged and counts as "not ready", so a failing ad service leads to
    // the plain result instead of breaking off gameOver() with the world already stopped.
    try {
        return ads->isRewardedAdReady();
    } catch (const std::exception& e) {
        world().log().error(std::string("GameOverUI: the ads manager failed: ") + e.what());
        return false;
    }
}

void GameOverUI::gameOver(float reviveWindowSeconds, std::function<void()> revive) {
    if (duplicate_) return;
    pause_.hold(world());
    // The saved flag is tested first, so the ads manager is not asked once the revive is spent. A
    // missing key reads as false, meaning the revive is still available.
    if (!SaveData::getBool(world(), KeyManager::ReviveUsed, false) && rewardedReady()) {
        // Clearing drops an action left by an earlier call, so one reward cannot revive twice. An
        // empty function is not stored.
        rewardRevive_.clear();
        if (revive) rewardRevive_.push_back(std::move(revive));
        showRevive(reviveWindowSeconds, kReviveTitle);
    } else {
        showGameOver(kGameOverTitle);
    }
}

void GameOverUI::showRevive(float seconds, const std::string& titleText) {
    if (Text* t = title.get()) t->setText(titleText);
    if (Animator* a = animator.get()) a->play(kOpenState);
    if (Timer* timer = reviveTimer.get()) timer->startTimer(seconds);
}

void GameOverUI::showGameOver(const std::string& titleText) {
    if (Text* t = title.get()) t->setText(titleText);
    if (GameObject* v = reviveVisual.get()) v->setActive(false);
    if (GameObject* v = gameOverVisual.get()) v->setActive(true);
}

void GameOverUI::timerOver() {
    showGameOver(kGameOverTitle);
}

void GameOverUI::watchAd() {
    if (watched_ || closing_) return; // a second tap on Watch does nothing
    watched_ = true;
    world().log().info("Watch Ad");
    // The revive is spent from here on, whether or not the ad is seen to the end.
    SaveData::setBool(world(), KeyManager::ReviveUsed, true);
    // Appended after the revive, because the list runs in order: the player is revived first, then
    // the screen begins to close and time can resume.
    rewardRevive_.push_back([self = Handle<GameOverUI>(this)] {
        if (GameOverUI* s = self.get()) s->closePopupUI();
    });
    AdsManager* ads = AdsManager::instance(world());
    if (!ads) return;
    try {
        ads->showRewardedAd([self = Handle<GameOverUI>(this)] {
            if (GameOverUI* s = self.get()) s->rewardRevive();
        });
    } catch (const std::exception& e) {
        world().log().error(std::string("GameOverUI: the ads manager failed: ") + e.what());
    }
}

void GameOverUI::rewardRevive() {
    // The list is moved out before it runs, so the member is already empty while the actions
    // execute. A repeated reward finds nothing to do, and an action that adds to the list cannot
    // disturb this loop.
    for (auto& action : std::exchange(rewardRevive_, {}))
        if (action) action();
}

void GameOverUI::decline() {
    if (closing_) return;
    if (Timer* timer = reviveTimer.get()) timer->stopTimer();
    showGameOver(kGameOverTitle);
}

void GameOverUI::returnHome() {
    if (closing_) return;
    if (AdsManager* ads = AdsManager::instance(world())) {
        // The ad is optional on the way home: a standard exception is logged and the close below
        // still goes ahead.
        try {
            if (ads->isInterstitialReady()) ads->showInterstitial();
        } catch (const std::exception& e) {
            world().log().error(std::string("GameOverUI: the ads manager failed: ") + e.what());
        }
    }
    // Set before the routine starts, since the routine waits for the animation and further taps
    // can arrive meanwhile.
    closing_ = true;
    startRoutine(closeThen(true));
}

void GameOverUI::closePopupUI() {
    if (closing_) return;
    closing_ = true;
    startRoutine(closeThen(false));
}

Routine GameOverUI::closeThen(bool goHome) {
    Animator* a = animator.get();
    if (a) a->setTrigger(kCloseTrigger);
    // The wait counts real seconds because the hold keeps the time scale at 0, where a scaled wait
    // would not finish. Without an animator it is 0 seconds.
    co_await waitRealSeconds(a ? a->clipLength(openMenuAnimationClip) : 0.0f);
    pause_.release();
    if (goHome) {
        world().time().setTimeScale(1); // the menu runs whatever else was paused
        world().loadScene("MainMenu", LoadMode::Single);
    } else {
        world().destroy(gameObject());
    }
}

} // namespace sw
