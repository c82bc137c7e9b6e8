// The run start and the game-over screen on the game's own templates: the play button's clean
// reset, one screen at a time, a reward that arrives after its screen is gone, the double tap.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "game/combat/health_so.h"
#include "game/data/star_point_so.h"
#include "game/flow/ads_manager.h"
#include "game/flow/game_over_ui.h"
#include "game/flow/play_button_actions.h"
#include "game/flow/scene_loader.h"
#include "game/flow/timer.h"
#include "game/save/coin_so.h"
#include "game/save/save_data.h"
#include "game/save/save_data_manager.h"
#include "tests/game/flow/game_world.h"

namespace sw {
namespace {

// Counts a timer's end through the same listen() path the game-over screen uses.
struct Marker : Component {
    // Null until follow() sets it. The handler dereferences it on every timer end, so the counter
    // handed to follow() has to stay alive for as long as the timer can fire.
    int* count = nullptr;
    void follow(Timer& timer, int& into) {
        count = &into;
        listen(timer.onTimerOver, [this] { ++*count; });
    }
};

// With no jitter and a fill rate of 1, loading an ad does not depend on chance, so the tests can
// wait a fixed time for it.
AdSimulationSettings quickAds() {
    AdSimulationSettings s;
    s.loadJitterSeconds = 0;
    s.fillRate = 1;
    return s;
}

struct FlowWorld : test::GameWorld {
    MemoryPreferenceStore prefsStore;
    // Built with the log of the base's world, which exists by now because the base is constructed
    // before these members. The ticker holds a reference to the network, so it is declared after
    // it.
    SimulatedAdNetwork ads{world.log(), quickAds()};
    AdNetworkTicker ticker{ads};
    HealthSo* health = nullptr;
    GameObject* canvas = nullptr;

    explicit FlowWorld(const std::string& name)
        : GameWorld(name, prefsStore, std::string(SALTWAKE_BINARY_DIR) + "/assets") {
        // One network is registered under two types, so a lookup by the interface and a lookup by
        // the simulated type reach the same object.
        world.services().provide<AdNetwork>(ads);
        world.services().provide<SimulatedAdNetwork>(ads);
        world.addSystem(ticker);
        world.createObject("SaveDataManager").addComponent<SaveDataManager>();
        world.createObject("AdsManager").addComponent<AdsManager>();
        health = world.asset<HealthSo>("PlayerHealth");
        GameObject& c = world.createObject("InGameUICanvas");
        c.addComponent<RectTransform>();
        c.addComponent<Canvas>();
        canvas = &c;
        run(2); // the ads are loaded
    }
    // The members go before the base and its engine do, so the ticker has to leave the world here;
    // otherwise the world would still list a destroyed system.
    ~FlowWorld() { world.removeSystem(ticker); }
    // Gives null when the template cannot be made or carries no GameOverUI. The screen is placed
    // under the canvas, but gameOver() is left to the caller.
    GameOverUI* openScreen() {
        GameObject* made = world.instantiate("GameOver", &canvas->transform());
        return made ? made->getComponent<GameOverUI>() : nullptr;
    }
};

TEST(RunStart, ThePlayButtonClearsTheLastRunBeforeLoadingTheSea) {
    FlowWorld w("run-start");
    auto* stars = w.world.asset<StarPointSo>("StarPoint");
    auto* coins = w.world.asset<CoinSo>("Coin");
    // Every value is moved off its starting point first, so that the zeros and the full health
    // checked below can come only from the button.
    w.health->takeDamage(1000);
    (void)w.health->revive();
    stars->setKillCount(30);
    stars->addPoints(120);
    coins->setCurrentCoinCollected(14);
    SaveData::setBool(w.world, "ReviveUsed", true);
    auto& play = w.world.createObject("Menu").addComponent<PlayButtonActions>();
    play.healthSo = w.health;
    play.starPointSo = stars;
    play.coinSo = coins;
    play.playButtonAction();
    EXPECT_EQ(w.health->getCurrent(), w.health->getMax());
    EXPECT_EQ(w.health->reviveCount, 0);
    EXPECT_EQ(stars->killCount(), 0);
    EXPECT_EQ(stars->points(), 0);
    EXPECT_EQ(coins->currentCoinCollectedCount(), 0);
    // The fallback is true, the opposite of the expected answer: a missing key would fail here, so
    // the flag must have been stored as false.
    EXPECT_FALSE(SaveData::getBool(w.world, "ReviveUsed", true));
}

TEST(GameOverScreen, ASecondScreenWhileOneIsUpRemovesItselfAndDoesNothing) {
    FlowWorld w("one-screen");
    GameOverUI* first = w.openScreen();
    ASSERT_NE(first, nullptr);
    first->gameOver(5, [] {});
    GameOverUI* second = w.openScreen();
    ASSERT_NE(second, nullptr);
    second->gameOver(5, [] {});
    // A destroyed object leaves at the end of the frame, so the second screen can be counted as
    // gone only after this step.
    w.frame();
    EXPECT_EQ(GameOverUI::instance(w.world), first);
    EXPECT_EQ(w.world.findObjectsOfType<GameOverUI>().size(), 1u);
    EXPECT_EQ(PauseRequests::of(w.world).count, 1) << "one pause for one death";
}

TEST(GameOverScreen, ARewardArrivingAfterTheScreenIsGoneDoesNothingAndWatchActsOnce) {
    FlowWorld w("late-reward");
    w.health->takeDamage(1000);
    int revived = 0;
    GameOverUI* screen = w.openScreen();
    screen->gameOver(5, [&] { ++revived; });
    // One action is already registered before any tap. The first watchAd() brings the count to 2,
    // and a second tap that registered again would push it past that.
    EXPECT_EQ(screen->rewardActions(), 1u);
    screen->watchAd();
    screen->watchAd(); // a double tap
    EXPECT_EQ(screen->rewardActions(), 2u) << "revive, then close: once";
    // The revive is marked as used as soon as the ad is asked for, before any reward has come.
    EXPECT_TRUE(SaveData::getBool(w.world, "ReviveUsed", false));
    // The order matters: the screen is destroyed and a frame removes it, and only then does the ad
    // run to its end, so the reward finds no screen to act on.
    w.world.destroy(screen->gameObject());
    w.frame();
    w.ads.skipToEnd();
    w.run(0.2f);
    EXPECT_EQ(revived, 0);
    // Shows that the reward really arrived. Without this check, a revive count of 0 could also
    // mean that the ad never paid out.
    EXPECT_TRUE(w.world.log().contains("Rewarded ad received reward"));
    EXPECT_EQ(PauseRequests::of(w.world).count, 0) << "the gone screen let its pause go";
}

TEST(SceneLoader, LoadingByNameShowsAReadyInterstitialFirst) {
    FlowWorld w("scene-loader");
    auto& loader = w.world.createObject("Loader").addComponent<SceneLoader>();
    // Counts the interstitials shown so far from the network's own records, so it can be asked
    // again after each load.
    const auto shows = [&] {
        return std::count_if(w.ads.records().begin(), w.ads.records().end(),
                             [](const AdRecord& r) { return r.call == "showInterstitial"; });
    };
    loader.sceneEnum = SceneEnum::ShopUI;
    loader.loadScene();
    // Loading through the enum shows no ad, although one is ready; the load by name further down
    // raises the count to 1.
    EXPECT_EQ(shows(), 0);
    // Twelve frames, which give the requested scene time to become the active one.
    w.run(0.2f);
    ASSERT_NE(w.world.activeScene(), nullptr);
    EXPECT_EQ(w.world.activeScene()->name(), "ShopUI");
    auto& again = w.world.createObject("Loader").addComponent<SceneLoader>();
    again.loadSceneByName("MainMenu");
    EXPECT_EQ(shows(), 1);
    w.run(0.2f);
    EXPECT_EQ(w.world.activeScene()->name(), "MainMenu");
}

TEST(ReviveCountdown, TheBarEmptiesInItsSecondsOfRealTimeWhateverTheFramePace) {
    // A new world for each pace. They can share the name "countdown" because the previous world
    // removes its folder at the end of its turn.
    for (const float frame : {1.0f / 60, 1.0f / 30, 0.02f}) {
        MemoryPreferenceStore prefs;
        test::GameWorld w("countdown", prefs);
        GameObject& bar = w.world.createObject("TimeBar");
        bar.addComponent<RectTransform>();
        Image& image = bar.addComponent<Image>();
        Timer& timer = bar.addComponent<Timer>();
        timer.timeBar.reset(&image);
        int over = 0;
        w.world.createObject("Screen").addComponent<Marker>().follow(timer, over);
        w.world.time().setTimeScale(0); // the world is stopped while the offer runs
        timer.startTimer(5);
        double elapsed = 0;
        // The 10 s limit ends the loop if the timer never fires; the check on the count then
        // reports it.
        while (over == 0 && elapsed < 10) {
            w.engine.frame(frame);
            elapsed += frame;
            // Picks the frame nearest to the middle of the 5 s. At 1/30 s a frame it is at most
            // about 0.017 s off, which moves the fill by about 0.003, well inside the 0.01
            // allowed.
            if (std::fabs(elapsed - 2.5) < frame / 2) {
                EXPECT_NEAR(image.fillAmount, 0.5f, 0.01f) << frame;
            }
        }
        EXPECT_EQ(over, 1) << frame;
        // The end can only be noticed on a frame boundary, so it may be up to one frame off; the
        // 1e-6 covers rounding in the summed time.
        EXPECT_NEAR(elapsed, 5.0, frame + 1e-6) << "not stretched by the frame pace: " << frame;
        EXPECT_EQ(image.fillAmount, 0);
        w.run(0.5f);
        EXPECT_EQ(over, 1) << "raised once";
    }
}

} // namespace
} // namespace sw
