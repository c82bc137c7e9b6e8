/*
 * Drives a simulated ad network through initialisation, loading, showing and banners, and compares
 * the exact order of its callbacks. Time moves just through update, called with fixed frames of
 * 1/60 second. Calls such as loadAd and showAd change state at once, but their results are queued
 * and reach the callbacks in an update, so tests check that events are empty before stepping. The
 * harness turns callbacks into text lines, and the network's own records and the log serve as a
 * second view.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/value.h"
#include "engine/services/services.h"

namespace sw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::string kUnit = "rewarded-unit";

// With a full fill rate and no jitter, each outcome and its moment are fixed: initialisation takes
// 0.5 seconds, a load 1, an interstitial 2 and a rewarded ad 4. The durations in the tests below
// are chosen around these numbers.
AdSimulationSettings certain() {
    AdSimulationSettings s;
    s.initializeSeconds = 0.5f;
    s.loadSeconds = 1.0f;
    s.loadJitterSeconds = 0;
    s.fillRate = 1;
    s.interstitialSeconds = 2;
    s.rewardedSeconds = 4;
    return s;
}

// A network with every callback of every kind writing one line into `events`.
struct Harness {
    // The network is constructed with the log, so the log must be declared before it.
    Log log;
    SimulatedAdNetwork ads;
    std::vector<std::string> events;

    // The callbacks capture this harness by address, so it must stay where it was built; in a copy
    // they would still write into the original's events.
    explicit Harness(AdSimulationSettings settings = certain()) : ads(log, settings) {
        for (const AdKind kind :
             {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial, AdKind::Banner}) {
            // The name is captured by value because this string ends with the loop turn while the
            // callbacks live on.
            const std::string k(adKindName(kind));
            AdCallbacks c;
            c.loaded = [this, k](const std::string& u, const AdInfo&) {
                events.push_back(k + " loaded " + u);
            };
            c.loadFailed = [this, k](const std::string&, const AdError& e) {
                events.push_back(k + " loadFailed " + std::string(adErrorCodeName(e.code)));
            };
            c.displayFailed = [this, k](const std::string&, const AdError& e, const AdInfo&) {
                events.push_back(k + " displayFailed " + std::string(adErrorCodeName(e.code)));
            };
            c.displayed = [this, k](const std::string&, const AdInfo&) {
                events.push_back(k + " displayed");
            };
            c.clicked = [this, k](const std::string&, const AdInfo&) { events.push_back(k + " clicked"); };
            c.hidden = [this, k](const std::string&, const AdInfo&) { events.push_back(k + " hidden"); };
            c.rewardReceived = [this, k](const std::string&, const AdReward&, const AdInfo&) {
                events.push_back(k + " reward");
            };
            c.revenuePaid = [this, k](const std::string&, const AdInfo&) {
                events.push_back(k + " revenue");
            };
            ads.setCallbacks(kind, c);
        }
        ads.setInitializedCallback([this] { events.push_back("initialized"); });
        ads.setSdkKey("sdk-key-for-tests");
    }

    // Rounds to whole frames, so 0.5 seconds is 30 updates and a single kFrame is exactly one.
    // Without the added half, a quotient just below a whole number would lose a frame.
    void run(float seconds) {
        const int frames = int(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            ads.update(kFrame);
    }

    // Brings the network to its ready state and drops the "initialized" line. It steps 0.5
    // seconds, matching the settings in certain(), so a test with a slower initialisation could
    // not use it.
    void initialize() {
        ads.initialize();
        run(0.5f);
        events.clear();
    }

    // Returns the lines so far and leaves the list empty, so the next comparison sees new events
    // alone.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

TEST(SimulatedAds, InitialisationCallsBackOnceAndOnlyFromUpdate) {
    Harness h;
    h.ads.initialize();
    h.ads.initialize();
    EXPECT_TRUE(h.events.empty());
    h.run(0.4f);
    EXPECT_TRUE(h.events.empty());
    EXPECT_FALSE(h.ads.isInitialized());
    // The total is now 0.6 seconds, past the 0.5 needed. The second initialize call must not have
    // added another callback.
    h.run(0.2f);
    EXPECT_EQ(h.take(), Events{"initialized"});
    EXPECT_TRUE(h.ads.isInitialized());
    h.run(5);
    EXPECT_TRUE(h.events.empty());
}

TEST(SimulatedAds, TheKeyIsNeverLoggedOrRecorded) {
    Harness h;
    h.initialize();
    // The harness sets the key in its constructor, so it has passed through the network by now;
    // both the records and the log are searched for it.
    for (const AdRecord& r : h.ads.records())
        EXPECT_EQ((r.call + r.unit + r.detail).find("sdk-key-for-tests"), std::string::npos);
    EXPECT_FALSE(h.log.contains("sdk-key-for-tests"));
}

TEST(SimulatedAds, ALoadBeforeInitialisationFails) {
    Harness h;
    h.ads.loadAd(AdKind::Rewarded, kUnit);
    EXPECT_TRUE(h.events.empty());
    // The refusal is delivered like any other result, from the next update and not from within
    // loadAd.
    h.ads.update(kFrame);
    EXPECT_EQ(h.take(), Events{"rewarded loadFailed NotInitialized"});
}

TEST(SimulatedAds, ALoadFillsAfterItsLatency) {
    Harness h;
    h.initialize();
    h.ads.loadAd(AdKind::Rewarded, kUnit);
    h.ads.loadAd(AdKind::Rewarded, kUnit); // already loading: one result only
    // At 0.9 seconds the load is still pending, and after 0.2 more it has passed its latency of 1
    // second.
    h.run(0.9f);
    EXPECT_TRUE(h.events.empty());
    EXPECT_FALSE(h.ads.isReady(AdKind::Rewarded, kUnit));
    h.run(0.2f);
    EXPECT_EQ(h.take(), Events{"rewarded loaded " + kUnit});
    EXPECT_TRUE(h.ads.isReady(AdKind::Rewarded, kUnit));
    // Readiness belongs to the pair of kind and unit, so the same unit under another kind is not
    // ready.
    EXPECT_FALSE(h.ads.isReady(AdKind::Interstitial, kUnit));
    EXPECT_FALSE(h.ads.isReady(AdKind::Rewarded, "other-unit"));
}

TEST(SimulatedAds, AFailedLoadReportsAConfiguredCode) {
    AdSimulationSettings s = certain();
    s.fillRate = 0;
    // With a single code in the list, the choice of failure is fixed even though every load fails.
    s.failureCodes = {AdErrorCode::Timeout};
    Harness h(s);
    h.initialize();
    h.ads.loadAd(AdKind::Interstitial, "inter");
    h.run(1.1f);
    EXPECT_EQ(h.take(), Events{"interstitial loadFailed Timeout"});
    EXPECT_FALSE(h.ads.isReady(AdKind::Interstitial, "inter"));
    // Results are recorded along with the calls, with the kind and the code joined by a colon in
    // the detail.
    EXPECT_EQ(h.ads.records().back().call, "onLoadFailed");
    EXPECT_EQ(h.ads.records().back().detail, "interstitial:Timeout");
}

TEST(SimulatedAds, FillRateAndLatencyFollowTheSeed) {
    // Turns a seed into a string of 200 letters, F for a filled load and x for a failed one, so
    // two runs can be compared as a whole.
    auto outcomes = [](std::uint64_t seed) {
        AdSimulationSettings s = certain();
        s.fillRate = 0.5f;
        s.loadJitterSeconds = 1.0f;
        s.seed = seed;
        Harness h(s);
        h.initialize();
        std::string out;
        for (int i = 0; i < 200; ++i) {
            h.ads.loadAd(AdKind::Interstitial, "u");
            // The slowest load takes 1 second plus up to 1 second of jitter, about 120 frames, so
            // 130 is enough. The loop stops at the first event, so each load takes just the frames
            // it needs.
            for (int frame = 0; frame < 130 && h.events.empty(); ++frame)
                h.ads.update(kFrame);
            // Searching for "loaded" tells the cases apart because "loadFailed" does not contain
            // it.
            out += h.events.size() == 1 && h.events[0].find("loaded") != std::string::npos ? 'F' : 'x';
            h.events.clear();
            // A filled ad is shown and finished before the next round, so every loadAd starts from
            // an empty slot. The extra frame delivers the display events, which are then cleared
            // so they cannot be taken for the next load's result.
            if (h.ads.isReady(AdKind::Interstitial, "u")) {
                h.ads.showAd(AdKind::Interstitial, "u");
                h.ads.skipToEnd();
                h.run(kFrame);
                h.events.clear();
            }
        }
        return out;
    };
    const std::string a = outcomes(7);
    EXPECT_EQ(outcomes(7), a);
    EXPECT_NE(outcomes(8), a);
    const auto fills = std::count(a.begin(), a.end(), 'F');
    // At a fill rate of one half about 100 of 200 loads succeed, with a standard deviation near 7,
    // so these limits leave more than four deviations on each side.
    EXPECT_GT(fills, 70);
    EXPECT_LT(fills, 130);
}

TEST(SimulatedAds, ARewardedAdWatchedToTheEndRewardsThenHides) {
    Harness h;
    h.initialize();
    h.ads.loadAd(AdKind::Rewarded, kUnit);
    h.run(1.0f);
    h.take();
    h.ads.showAd(AdKind::Rewarded, kUnit);
    // Showing takes effect before any update: the overlay is up and the ad is used up, while the
    // callbacks still wait.
    EXPECT_TRUE(h.ads.overlay().visible);
    EXPECT_TRUE(h.ads.overlay().rewarded());
    EXPECT_FALSE(h.ads.isReady(AdKind::Rewarded, kUnit));
    EXPECT_TRUE(h.events.empty());
    h.run(2.0f);
    EXPECT_EQ(h.take(), (Events{"rewarded displayed", "rewarded revenue"}));
    // Two of the four seconds have played, hence one half.
    EXPECT_NEAR(h.ads.overlay().progress(), 0.5f, 0.01f);
    h.run(2.0f);
    EXPECT_FALSE(h.ads.overlay().visible);
    // The overlay closes when the time is reached; this further frame lets the reward and hidden
    // callbacks be delivered. The reward must come before hidden, so a game can grant it before
    // reacting to the close.
    h.run(kFrame);
    EXPECT_EQ(h.take(), (Events{"rewarded reward", "rewarded hidden"}));
    EXPECT_FALSE(h.ads.isReady(AdKind::Rewarded, kUnit));
}

TEST(SimulatedAds, ClosingEarlyHidesWithoutAReward) {
    Harness h;
    h.initialize();
    h.ads.loadAd(AdKind::Rewarded, kUnit);
    h.run(1.0f);
    h.ads.showAd(AdKind::Rewarded, kUnit);
    h.run(1.0f);
    h.take();
    // The click and the close are queued in the order they were made, and both arrive in the
    // single update below.
    h.ads.click();
    h.ads.closeEarly();
    EXPECT_FALSE(h.ads.overlay().visible);
    EXPECT_TRUE(h.events.empty());
    h.ads.update(kFrame);
    EXPECT_EQ(h.take(), (Events{"rewarded clicked", "rewarded hidden"}));
    // Runs well past the full 4 seconds, so a reward left on a timer would show up here.
    h.run(10);
    EXPECT_TRUE(h.events.empty());
}

TEST(SimulatedAds, AnInterstitialNeverRewards) {
    Harness h;
    h.initialize();
    h.ads.loadAd(AdKind::Interstitial, "inter");
    h.run(1.0f);
    h.take();
    h.ads.showAd(AdKind::Interstitial, "inter");
    EXPECT_FALSE(h.ads.overlay().rewarded());
    h.run(2.0f + kFrame);
    EXPECT_EQ(h.take(), (Events{"interstitial displayed", "interstitial revenue", "interstitial hidden"}));
}

TEST(SimulatedAds, ShowingWithoutAReadyAdFailsToDisplay) {
    Harness h;
    h.initialize();
    // Nothing has been loaded yet. This failure is delivered during the one-second run and dropped
    // by take, which is why it is looked up in the records at the end.
    h.ads.showAd(AdKind::Rewarded, kUnit);
    h.ads.loadAd(AdKind::Interstitial, "inter");
    h.ads.loadAd(AdKind::Rewarded, kUnit);
    h.run(1.0f);
    h.take();
    h.ads.showAd(AdKind::Interstitial, "inter");
    h.ads.showAd(AdKind::Rewarded, kUnit); // one full-screen ad at a time
    h.ads.update(kFrame);
    // The first show succeeds and the second is refused although its ad is loaded, so the refusal
    // depends on the overlay being busy and not on readiness.
    const Events events = h.take();
    EXPECT_EQ(events.front(), "interstitial displayed");
    EXPECT_EQ(events.back(), "rewarded displayFailed AlreadyShowing");
    EXPECT_EQ(h.ads.records().front().call, "setSdkKey");
    bool notReady = false;
    for (const AdRecord& r : h.ads.records())
        notReady = notReady || r.detail == "rewarded:NotReady";
    EXPECT_TRUE(notReady);
}

TEST(SimulatedAds, CallbacksQueuedByCallbacksWaitForTheNextUpdate) {
    AdSimulationSettings s = certain();
    // A load without latency is due in the very next update, which lets the test count updates
    // exactly.
    s.loadSeconds = 0;
    Harness h(s);
    h.initialize();
    // These replace the harness's callbacks for interstitials. The display and revenue callbacks
    // stay unset, so those steps leave no lines.
    AdCallbacks c;
    c.hidden = [&](const std::string& unit, const AdInfo&) {
        h.events.push_back("hidden");
        h.ads.loadAd(AdKind::Interstitial, unit);
    };
    c.loaded = [&](const std::string&, const AdInfo&) { h.events.push_back("loaded"); };
    h.ads.setCallbacks(AdKind::Interstitial, c);
    h.ads.loadAd(AdKind::Interstitial, "inter");
    h.ads.update(kFrame);
    h.ads.showAd(AdKind::Interstitial, "inter");
    h.ads.skipToEnd();
    // The hidden callback requests a new load while this update is delivering. Its result must
    // wait although it has no latency; otherwise a callback that reloads could keep one update
    // going without end.
    h.ads.update(kFrame);
    EXPECT_EQ(h.take(), (Events{"loaded", "hidden"}));
    h.ads.update(kFrame);
    EXPECT_EQ(h.take(), Events{"loaded"});
}

TEST(SimulatedAds, BannerIsCreatedHiddenAndFollowsShowAndHide) {
    Harness h;
    h.initialize();
    // Creating the banner also starts its load, since no loadAd call follows, yet it stays hidden
    // until it is shown.
    h.ads.createBanner("banner", BannerPosition::BottomCenter);
    h.ads.setBannerBackgroundColor("banner", Color(0, 0, 0, 1));
    const BannerState* banner = h.ads.banner("banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->visible);
    EXPECT_FALSE(banner->loaded);
    EXPECT_EQ(banner->background, Color(0, 0, 0, 1));
    h.run(1.1f);
    EXPECT_EQ(h.take(), Events{"banner loaded banner"});
    EXPECT_TRUE(h.ads.banner("banner")->loaded);
    h.ads.showBanner("banner");
    // Showing a visible banner again changes nothing, so one revenue event is expected from the
    // two calls.
    h.ads.showBanner("banner");
    EXPECT_TRUE(h.ads.banner("banner")->visible);
    h.ads.clickBanner("banner");
    h.ads.update(kFrame);
    EXPECT_EQ(h.take(), (Events{"banner revenue", "banner clicked"}));
    h.ads.hideBanner("banner");
    EXPECT_FALSE(h.ads.banner("banner")->visible);
    // An unknown unit is answered with a log message telling the caller to create the banner
    // first.
    h.ads.showBanner("missing");
    EXPECT_TRUE(h.log.contains("createBanner first"));
}

TEST(SimulatedAds, TheTickerDeliversOnTheWorldsRealTimeWhilePaused) {
    Log log;
    SimulatedAdNetwork ads(log, certain());
    bool initialised = false;
    ads.setInitializedCallback([&] { initialised = true; });
    World world;
    AdNetworkTicker ticker(ads);
    world.addSystem(ticker);
    // Scaled time stands still from here on, so ads progress just because the ticker passes on
    // real time.
    world.time().setTimeScale(0);
    ads.initialize();
    // Initialisation needs 30 frames at these settings; the 31st leaves room for rounding.
    for (int i = 0; i < 31; ++i)
        world.step(kFrame);
    EXPECT_TRUE(initialised);
    // No key was set on this network, so the list starts with initialize. The expected text also
    // shows that unit and detail are absent when they have nothing to say.
    EXPECT_EQ(adRecordsValue(ads.records()).write(0), R"([{"call":"initialize"},{"call":"onInitialized"}])");
}

} // namespace
} // namespace sw
