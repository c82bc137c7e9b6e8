// The ads manager on the simulated network: loads kept up, retries in real time with growing
// delays, rewards paid once and only when watched, one manager per World, the banner switch.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "engine/services/services.h"
#include "game/flow/ads_manager.h"

namespace sw {
namespace {

// Drives the ads manager through a whole engine in frames of 1/60 second, on a simulated network
// with fixed timings, so the checks can name the second at which a load, a failure or a reward
// falls. AdsWorld provides the network as a service before it creates the manager, and the ticker
// moves the network on as a system of the same world. Tests then read three places: the manager's
// state, the log lines and the network's record of calls.
constexpr float kFrame = 1.0f / 60.0f;

// With no jitter and a single failure code, times and log texts are known in advance: the network
// is up after 0.5 s, a load takes 1 s and a rewarded ad 4 s.
AdSimulationSettings exact(float fillRate) {
    AdSimulationSettings s;
    s.initializeSeconds = 0.5f;
    s.loadSeconds = 1;
    s.loadJitterSeconds = 0;
    s.fillRate = fillRate;
    s.failureCodes = {AdErrorCode::NoFill};
    s.rewardedSeconds = 4;
    return s;
}

// Members are destroyed in reverse order, so the ticker and the network go before the engine. The
// destructor therefore takes the ticker out of the world first.
struct AdsWorld {
    Engine engine;
    World& world = engine.world();
    SimulatedAdNetwork ads;
    AdNetworkTicker ticker{ads};
    AdsManager* manager = nullptr;

    explicit AdsWorld(float fillRate) : ads(world.log(), exact(fillRate)) {
        world.services().provide<AdNetwork>(ads);
        world.services().provide<SimulatedAdNetwork>(ads);
        world.addSystem(ticker);
        manager = &world.createObject("AdsManager").addComponent<AdsManager>();
    }
    ~AdsWorld() { world.removeSystem(ticker); }
    void run(float seconds) {
        // Adding a half rounds to the nearest frame count, so 1.6 s gives 96 frames even if the
        // division comes out a hair below.
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i)
            engine.frame(kFrame);
    }
    std::vector<std::string> linesStartingWith(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const LogLine& l : world.log().lines())
            if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
        return out;
    }
    int count(std::string_view text) const {
        const auto& lines = world.log().lines();
        return int(
            std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
    }
};

// The delay is 2 to the power of the attempt, held at 64 from the sixth on. Attempt 40 checks that
// a long outage does not outgrow the limit.
TEST(AdsManager, RetryDelaysDoubleUpToSixtyFourSeconds) {
    const std::pair<int, double> cases[] = {{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                            {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (const auto& [attempt, seconds] : cases)
        EXPECT_EQ(AdsManager::retryDelaySeconds(attempt), seconds) << attempt;
}

TEST(AdsManager, FailedLoadsRetryOnRealTimeWhileTheGameIsPausedAndASuccessResetsTheDelay) {
    AdsWorld w(0);
    w.world.time().setTimeScale(0); // a game-over screen is up: retries must still run
    // Initialised at 0.5 s; each load fails 1 s after it starts; retries after 2, 4, 8 s.
    w.run(0.5f + 1 + 2 + 1 + 4 + 1 + 0.1f);
    EXPECT_EQ(w.linesStartingWith("Interstitial Load failed: "),
              (std::vector<std::string>{"Interstitial Load failed: NoFill\nRetrying in 2s...",
                                        "Interstitial Load failed: NoFill\nRetrying in 4s...",
                                        "Interstitial Load failed: NoFill\nRetrying in 8s..."}));
    EXPECT_EQ(w.linesStartingWith("RewardedAd Load failed: ").size(), 3u);
    EXPECT_EQ(w.linesStartingWith("Rewarded Interstitial Load failed: ").size(), 3u);
    EXPECT_EQ(w.manager->_interstitialRetryAttempt, 3);
    EXPECT_FALSE(w.manager->isRewardedAdReady());

    w.ads.settings().fillRate = 1; // the network fills again: the 8 s retry loads
    // The third failure came at 9.5 s, so the retry starts at 17.5 s and is loaded at 18.5 s; this
    // run goes on to 18.7 s.
    w.run(8 + 1 + 0.1f);
    EXPECT_EQ(w.manager->_interstitialRetryAttempt, 0);
    EXPECT_TRUE(w.manager->isInterstitialReady());
    EXPECT_TRUE(w.manager->isRewardedAdReady());
}

TEST(AdsManager, TheRewardRunsOnceAndOnlyWhenTheAdIsWatchedToTheEnd) {
    AdsWorld w(1);
    w.run(1.6f);
    ASSERT_TRUE(w.manager->isRewardedAdReady());
    int paid = 0;
    w.manager->showRewardedAd([&] { ++paid; });
    EXPECT_EQ(w.count("RewardedAd Showing"), 1);
    w.manager->showRewardedAd([&] { paid += 100; }); // on show already: not ready, not kept
    EXPECT_EQ(w.count("RewardedAd not ready"), 1);
    w.run(1);
    w.ads.closeEarly();
    w.run(0.1f);
    EXPECT_EQ(paid, 0) << "closed early: no reward";
    EXPECT_EQ(w.count("Rewarded ad received reward"), 0);
    EXPECT_EQ(w.count("Rewarded ad dismissed"), 1);

    w.run(1.1f); // reloaded after the dismissal
    ASSERT_TRUE(w.manager->isRewardedAdReady());
    w.manager->showRewardedAd([&] { ++paid; });
    w.run(4.1f); // watched to the end
    // Exactly 1: neither the action of the ad closed early nor the refused one worth 100 was kept.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(w.count("Rewarded ad received reward"), 1);
    EXPECT_FALSE(w.manager->hasRewardAction()) << "a second reward callback must not pay again";
}

TEST(AdsManager, ALaterManagerRemovesItselfAndTheBannerSwitchCallsTheNetworkOncePerChange) {
    AdsWorld w(1);
    GameObject& second = w.world.createObject("SecondAds");
    second.addComponent<AdsManager>();
    w.run(1.6f);
    EXPECT_EQ(AdsManager::instance(w.world), w.manager);
    EXPECT_EQ(w.world.find("SecondAds"), nullptr);
    EXPECT_NE(w.world.find("AdsManager"), nullptr);
    // The second manager must go without starting the network, or a second initialize would be on
    // record.
    EXPECT_EQ(std::count_if(w.ads.records().begin(), w.ads.records().end(),
                            [](const AdRecord& r) { return r.call == "initialize"; }),
              1);

    const auto calls = [&](std::string_view name) {
        return std::count_if(w.ads.records().begin(), w.ads.records().end(),
                             [&](const AdRecord& r) { return r.call == name; });
    };
    EXPECT_FALSE(w.ads.banner(w.manager->BannerAdUnitId)->visible) << "created hidden";
    w.manager->showBannerAd();
    w.manager->showBannerAd();
    EXPECT_EQ(calls("showBanner"), 1);
    w.manager->hideBannerAd();
    w.manager->toggleBannerVisibility();
    // The repeated show and the hide add nothing to this count; the toggle from hidden makes the
    // second call.
    EXPECT_EQ(calls("showBanner"), 2);
    EXPECT_TRUE(w.manager->_isBannerShowing);
    EXPECT_TRUE(w.ads.banner(w.manager->BannerAdUnitId)->visible);
}

} // namespace
} // namespace sw
