/*
 * Drives the ad network through callbacks. onFirstFrame starts the network service, and once that
 * is ready initialized() registers the handlers of the four ad kinds and starts the first loads.
 * From then on the three full-screen kinds run in a loop: a load ends in loaded or loadFailed, a
 * failure goes through retry() and loadAfter() back to the load method, and a dismissed or
 * undisplayable ad is replaced by a new load. The show methods only act on a ready ad, and the
 * rewarded ones park the caller's action in a member until the reward handler takes it out.
 */
#include "game/flow/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void AdsManager::describe(TypeBuilder<AdsManager>& t) {
    // The two rewarded show methods are not among the operations: they take a callback, while the
    // operations listed here take no argument.
    t.field("sdkKey", &AdsManager::sdkKey)
        .field("InterstitialAdUnitId", &AdsManager::InterstitialAdUnitId)
        .field("RewardedAdUnitId", &AdsManager::RewardedAdUnitId)
        .field("RewardedInterstitialAdUnitId", &AdsManager::RewardedInterstitialAdUnitId)
        .field("BannerAdUnitId", &AdsManager::BannerAdUnitId)
        .field("_bannerPosition", &AdsManager::_bannerPosition)
        .field("mediationDebuggerOn", &AdsManager::mediationDebuggerOn)
        .field("_isBannerShowing", &AdsManager::_isBannerShowing)
        .field("_interstitialRetryAttempt", &AdsManager::_interstitialRetryAttempt)
        .field("_rewardedRetryAttempt", &AdsManager::_rewardedRetryAttempt)
        .field("_rewardedInterstitialRetryAttempt", &AdsManager::_rewardedInterstitialRetryAttempt)
        .operation("ShowInterstitial", &AdsManager::showInterstitial)
        .operation("LoadInterstitial", &AdsManager::loadInterstitial)
        .operation("LoadRewardedAd", &AdsManager::loadRewardedAd)
        .operation("LoadRewardedInterstitialAd", &AdsManager::loadRewardedInterstitialAd)
        .operation("ShowBannerAd", &AdsManager::showBannerAd)
        .operation("HideBannerAd", &AdsManager::hideBannerAd)
        .operation("ToggleBannerVisibility", &AdsManager::toggleBannerVisibility);
}

AdsManager* AdsManager::instance(const World& world) {
    return instanceOf<AdsManager>(world);
}

double AdsManager::retryDelaySeconds(int attempt) {
    // The clamp bounds the exponent to 0 through 6: attempt 3 gives 8 seconds, attempt 9 gives 64,
    // and 0 or a negative attempt gives 1.
    return std::pow(2.0, double(std::clamp(attempt, 0, 6)));
}

AdNetwork* AdsManager::network() const {
    // Looked up on each call and may be null, so callers test the result or rely on a readiness
    // check that did.
    return world().services().get<AdNetwork>();
}

void AdsManager::onCreate() {
    claimInstance(*this, {.keepAcrossLoads = true}); // a later manager destroys its own object
}

void AdsManager::onFirstFrame() {
    // A manager that lost the claim in onCreate must not set up the network a second time.
    if (instance(world()) != this) return;
    AdNetwork* ads = network();
    if (!ads) {
        world().log().warning(
            "AdsManager: no ad network service, so no ad is ever ready; the app provides one");
        return;
    }
    if (ads->isInitialized()) { // a manager made after an earlier one was destroyed
        // The earlier manager's handlers hold a handle to a destroyed object and do nothing, so
        // this manager has to register its own. It goes straight to the set-up, because the
        // network has already finished initialising.
        initialized();
        return;
    }
    // Registered before initialize(), so the completion cannot come before there is a callback for
    // it. The weak handle covers a manager destroyed while the network is still starting.
    ads->setInitializedCallback([self = Handle<AdsManager>(this)] {
        if (AdsManager* m = self.get()) m->initialized();
    });
    ads->setSdkKey(sdkKey);
    ads->initialize();
}

// Reached from the network's callback or directly from onFirstFrame. The set-up methods come first
// because they register the handlers that the first loads report to.
void AdsManager::initialized() {
    world().log().info("Ads SDK initialised");
    setUpInterstitial();
    setUpRewarded();
    setUpRewardedInterstitial();
    setUpBanner();
    if (mediationDebuggerOn)
        if (AdNetwork* ads = network()) ads->showMediationDebugger();
}

// ---- Set-up: each kind's handlers, then its first load ----------------------------------------

namespace {

// Wraps a handler so that it is skipped once the manager is gone.
template <class... A, class F>
std::function<void(A...)> guarded(AdsManager* manager, F body) {
    // Captures a handle instead of the raw pointer, since the network may keep the callback longer
    // than the manager lives. The body gets the live manager as its first argument, which is why
    // the handlers below capture nothing and work through m.
    return [self = Handle<AdsManager>(manager), body](A... args) {
        if (AdsManager* m = self.get()) body(*m, args...);
    };
}

using Unit = const std::string&;

} // namespace

// Sets up the load loop that the two rewarded kinds repeat with their own counter, ad unit and
// load method. Only loadFailed waits before loading again; a failed display or a dismissal loads
// at once.
void AdsManager::setUpInterstitial() {
    AdCallbacks c;
    c.loaded = guarded<Unit, const AdInfo&>(this, [](AdsManager& m, Unit, const AdInfo&) {
        m.world().log().info("Interstitial loaded");
        // Ends the run of failures, so the next failed load waits 2 seconds again instead of
        // continuing the doubling.
        m._interstitialRetryAttempt = 0;
    });
    c.loadFailed = guarded<Unit, const AdError&>(this, [](AdsManager& m, Unit, const AdError& e) {
        // The counter is passed by reference, so retry() advances the interstitial's own count and
        // leaves the other kinds' delays alone.
        m.retry(m._interstitialRetryAttempt, "Interstitial Load failed: ", e, &AdsManager::loadInterstitial);
    });
    c.displayFailed = guarded<Unit, const AdError&, const AdInfo&>(
        this, [](AdsManager& m, Unit, const AdError& e, const AdInfo&) {
            m.world().log().info("Interstitial failed to display with error code: " +
                                 std::string(adErrorCodeName(e.code)));
            // The ad that could not be displayed is given up and a new one requested; the retry
            // counter is not touched, as this was not a failed load.
            m.loadInterstitial();
        });
    c.hidden = guarded<Unit, const AdInfo&>(this, [](AdsManager& m, Unit, const AdInfo&) {
        m.world().log().info("Interstitial dismissed");
        m.loadInterstitial();
    });
    c.revenuePaid = guarded<Unit, const AdInfo&>(
        this, [](AdsManager& m, Unit, const AdInfo&) { m.world().log().info("Interstitial revenue paid"); });
    // The handlers go in before the first load, so that its result finds them even if it is
    // reported at once.
    if (AdNetwork* ads = network()) ads->setCallbacks(AdKind::Interstitial, std::move(c));
    loadInterstitial();
}

// Same loop as the interstitial, plus the reward. Payment hangs on rewardReceived alone:
// displaying, clicking or dismissing the ad does not run the caller's action.
void AdsManager::setUpRewarded() {
    AdCallbacks c;
    c.loaded = guarded<Unit, const AdInfo&>(this, [](AdsManager& m, Unit, const AdInfo&) {
        m.world().log().info("Rewarded ad loaded");
        m._rewardedRetryAttempt = 0;
    });
    c.loadFailed = guarded<Unit, const AdError&>(this, [](AdsManager& m, Unit, const AdError& e) {
        m.retry(m._rewardedRetryAttempt, "RewardedAd Load failed: ", e, &AdsManager::loadRewardedAd);
    });
    c.displayFailed = guarded<Unit, const AdError&, const AdInfo&>(
        this, [](AdsManager& m, Unit, const AdError& e, const AdInfo&) {
            m.world().log().info("Rewarded ad failed to display with error code: " +
                                 std::string(adErrorCodeName(e.code)));
            m.loadRewardedAd();
        });
    c.displayed = guarded<Unit, const AdInfo&>(
        this, [](AdsManager& m, Unit, const AdInfo&) { m.world().log().info("Rewarded ad displayed"); });
    c.clicked = guarded<Unit, const AdInfo&>(
        this, [](AdsManager& m, Unit, const AdInfo&) { m.world().log().info("Rewarded ad clicked"); });
    // Leaves the parked action in place, so a reward reported after the dismissal still runs it.
    c.hidden = guarded<Unit, const AdInfo&>(this, [](AdsManager& m, Unit, const AdInfo&) {
        m.world().log().info("Rewarded ad dismissed");
        m.loadRewardedAd();
    });
    c.rewardReceived = guarded<Unit, const AdReward&, const AdInfo&>(
        this, [](AdsManager& m, Unit, const AdReward&, const AdInfo&) {
            // Taken out before it runs: it pays once, even if the network reports the reward twice.
            if (auto reward = std::exchange(m._onRewardAdShowedEvent, nullptr)) reward();
            m.world().log().info("Rewarded ad received reward");
        });
    c.revenuePaid = guarded<Unit, const AdInfo&>(
        this, [](AdsManager& m, Unit, const AdInfo&) { m.world().log().info("Rewarded ad revenue paid"); });
    if (AdNetwork* ads = network()) ads->setCallbacks(AdKind::Rewarded, std::move(c));
    loadRewardedAd();
}

// Has its own action slot and retry counter, so a rewarded ad and a rewarded interstitial cannot
// pay out each other's action or lengthen each other's delay.
void AdsManager::setUpRewardedInterstitial() {
    AdCallbacks c;
    c.loaded = guarded<Unit, const AdInfo&>(this, [](AdsManager& m, Unit, const AdInfo&) {
        m.world().log().info("Rewarded interstitial ad loaded");
        m._rewardedInterstitialRetryAttempt = 0;
    });
    c.loadFailed = guarded<Unit, const AdError&>(this, [](AdsManager& m, Unit, const AdError& e) {
        m.retry(m._rewardedInterstitialRetryAttempt, "Rewarded Interstitial Load failed: ", e,
                &AdsManager::loadRewardedInterstitialAd);
    });
    c.displayFailed = guarded<Unit, const AdError&, const AdInfo&>(
        this, [](AdsManager& m, Unit, const AdError& e, const AdInfo&) {
            m.world().log().info("Rewarded interstitial ad failed to display with error code: " +
                                 std::string(adErrorCodeName(e.code)));
            m.loadRewardedInterstitialAd();
        });
    c.displayed = guarded<Unit, const AdInfo&>(this, [](AdsManager& m, Unit, const AdInfo&) {
        m.world().log().info("Rewarded interstitial ad displayed");
    });
    c.clicked = guarded<Unit, const AdInfo&>(this, [](AdsManager& m, Unit, const AdInfo&) {
        m.world().log().info("Rewarded interstitial ad clicked");
    });
    c.hidden = guarded<Unit, const AdInfo&>(this, [](AdsManager& m, Unit, const AdInfo&) {
        m.world().log().info("Rewarded interstitial ad dismissed");
        m.loadRewardedInterstitialAd();
    });
    c.rewardReceived = guarded<Unit, const AdReward&, const AdInfo&>(
        this, [](AdsManager& m, Unit, const AdReward&, const AdInfo&) {
            // The slot is emptied before the call, so an action that itself shows another ad of
            // this kind can park a new action; clearing the slot afterwards would wipe that one.
            if (auto reward = std::exchange(m._onRewardedInterstitialAdShowedEvent, nullptr)) reward();
            m.world().log().info("Rewarded interstitial ad received reward");
        });
    c.revenuePaid = guarded<Unit, const AdInfo&>(this, [](AdsManager& m, Unit, const AdInfo&) {
        m.world().log().info("Rewarded interstitial ad revenue paid");
    });
    if (AdNetwork* ads = network()) ads->setCallbacks(AdKind::RewardedInterstitial, std::move(c));
    loadRewardedInterstitialAd();
}

void AdsManager::setUpBanner() {
    AdCallbacks c;
    c.loaded = guarded<Unit, const AdInfo&>(
        this, [](AdsManager& m, Unit, const AdInfo&) { m.world().log().info("Banner ad loaded"); });
    // Only logged: the banner has no retry counter and does not go through retry().
    c.loadFailed = guarded<Unit, const AdError&>(this, [](AdsManager& m, Unit, const AdError& e) {
        m.world().log().info("Banner ad failed to load with error code: " +
                             std::string(adErrorCodeName(e.code)));
    });
    c.clicked = guarded<Unit, const AdInfo&>(
        this, [](AdsManager& m, Unit, const AdInfo&) { m.world().log().info("Banner ad clicked"); });
    c.revenuePaid = guarded<Unit, const AdInfo&>(
        this, [](AdsManager& m, Unit, const AdInfo&) { m.world().log().info("Banner ad revenue paid"); });
    AdNetwork* ads = network();
    if (!ads) return;
    // Handlers are registered before the banner is created, so its first load result is not
    // missed. Creating it does not touch _isBannerShowing; showing is left to showBannerAd.
    ads->setCallbacks(AdKind::Banner, std::move(c));
    ads->createBanner(BannerAdUnitId, _bannerPosition);
    ads->setBannerBackgroundColor(BannerAdUnitId, Color{0, 0, 0, 1});
}

// ---- Retries --------------------------------------------------------------------------------

void AdsManager::retry(std::int32_t& attempt, const char* prefix, const AdError& error,
                       void (AdsManager::*load)()) {
    attempt = attempt < 1000 ? attempt + 1 : attempt; // held well below overflow; the delay stops at 64
    // The counter has already been raised, so the first failure computes 2^1 = 2 seconds, the
    // second 4 and the third 8.
    const double delay = retryDelaySeconds(attempt);
    world().log().info(std::string(prefix) + std::string(adErrorCodeName(error.code)) + "\nRetrying in " +
                       std::to_string(static_cast<long long>(delay)) + "s...");
    // Returns at once; the wait happens in the routine, which later calls the load method given by
    // the pointer, so one routine serves the three kinds.
    startRoutine(loadAfter(delay, load));
}

// Takes its parameters by value, because the body resumes long after retry() has returned and a
// reference to its locals would dangle.
Routine AdsManager::loadAfter(double seconds, void (AdsManager::*load)()) {
    // Real time: a paused game (game over, an offer window) must not freeze the retries.
    co_await waitRealSeconds(seconds);
    (this->*load)();
}

// ---- Full-screen kinds ----------------------------------------------------------------------

bool AdsManager::isInterstitialReady() const {
    // Without a network service this is false, so showInterstitial logs and returns instead of
    // reaching for a null service.
    const AdNetwork* ads = network();
    return ads && ads->isReady(AdKind::Interstitial, InterstitialAdUnitId);
}

void AdsManager::showInterstitial() {
    if (!isInterstitialReady()) {
        world().log().info("Interstitial Ad not ready");
        return;
    }
    world().log().info("Interstitial Showing");
    // Needs no null test: the readiness check above is true only when the service exists.
    network()->showAd(AdKind::Interstitial, InterstitialAdUnitId);
}

bool AdsManager::isRewardedAdReady() const {
    const AdNetwork* ads = network();
    return ads && ads->isReady(AdKind::Rewarded, RewardedAdUnitId);
}

void AdsManager::showRewardedAd(std::function<void()> reward) {
    // Checked before the action is stored, so a refused request leaves an action parked by an
    // earlier show untouched.
    if (!isRewardedAdReady()) {
        world().log().info("RewardedAd not ready");
        return;
    }
    // Stored before showAd, so that a reward reported during that call finds it. It also replaces
    // an action left over from an earlier ad that never paid, which therefore cannot run for this
    // one.
    _onRewardAdShowedEvent = std::move(reward);
    world().log().info("RewardedAd Showing");
    network()->showAd(AdKind::Rewarded, RewardedAdUnitId);
}

bool AdsManager::isRewardedInterstitialAdReady() const {
    const AdNetwork* ads = network();
    return ads && ads->isReady(AdKind::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void AdsManager::showRewardedInterstitialAd(std::function<void()> reward) {
    if (!isRewardedInterstitialAdReady()) {
        world().log().info("Rewarded Interstitial not ready");
        return;
    }
    // The same order as in showRewardedAd, with this kind's own slot.
    _onRewardedInterstitialAdShowedEvent = std::move(reward);
    world().log().info("Rewarded Interstitial Showing");
    network()->showAd(AdKind::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

// Used for the first load, for retries and after a show. The outcome is not returned but arrives
// in the loaded or loadFailed handler; without a network service only the log line happens.
void AdsManager::loadInterstitial() {
    world().log().info("Interstitial Loading...");
    if (AdNetwork* ads = network()) ads->loadAd(AdKind::Interstitial, InterstitialAdUnitId);
}

void AdsManager::loadRewardedAd() {
    world().log().info("RewardedAd Loading...");
    if (AdNetwork* ads = network()) ads->loadAd(AdKind::Rewarded, RewardedAdUnitId);
}

void AdsManager::loadRewardedInterstitialAd() {
    world().log().info("Rewarded Interstitial Loading...");
    if (AdNetwork* ads = network()) ads->loadAd(AdKind::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

// ---- Banner ---------------------------------------------------------------------------------

void AdsManager::showBannerAd() {
    // A repeated call is not passed on to the network.
    if (_isBannerShowing) return;
    if (AdNetwork* ads = network()) ads->showBanner(BannerAdUnitId);
    // Set even without a network service or a loaded banner: the flag records what was last asked
    // for, not what is on screen.
    _isBannerShowing = true;
}

void AdsManager::hideBannerAd() {
    if (!_isBannerShowing) return;
    if (AdNetwork* ads = network()) ads->hideBanner(BannerAdUnitId);
    _isBannerShowing = false;
}

void AdsManager::toggleBannerVisibility() {
    // Decides by that flag, so two toggles in a row end where they began.
    if (_isBannerShowing)
        hideBannerAd();
    else
        showBannerAd();
}

} // namespace sw
