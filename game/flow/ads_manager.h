// The game's one contact with the ad network: a single manager per World, kept across scene loads,
// that keeps one interstitial, one rewarded and one rewarded-interstitial ad loaded (reloading
// after every show, retrying a failed load after 2^min(6, n) seconds of real time, so retries go
// on while the game is paused), creates a hidden banner, and lets screens ask whether an ad is
// ready and show it.
//
// Rewarded kinds take an action that runs when, and only when, the network grants the reward. The
// action runs once and is then cleared, so a second reward callback cannot pay twice; callers
// capture weak handles, so a reward that arrives after their screen is gone does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/services/services.h"

namespace sw {

template <class T>
class TypeBuilder;

class AdsManager : public Component {
public:
    static void describe(TypeBuilder<AdsManager>& t);
    // The World's live manager, or nullptr (then callers carry on as if no ad were ready).
    static AdsManager* instance(const World& world);
    // Seconds before the n-th consecutive retry of a failed load: 2, 4, 8, 16, 32, then 64.
    static double retryDelaySeconds(int attempt);

    // Designer data (the real key and ad units come with the build configuration).
    std::string sdkKey = "ENTER_YOUR_SDK_KEY_HERE";
    std::string InterstitialAdUnitId = "ENTER_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string RewardedAdUnitId = "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE";
    std::string RewardedInterstitialAdUnitId = "ENTER_ANDROID_REWARD_INTER_AD_UNIT_ID_HERE";
    std::string BannerAdUnitId = "ENTER_ANDROID_BANNER_AD_UNIT_ID_HERE";
    BannerPosition _bannerPosition = BannerPosition::BottomCenter;
    bool mediationDebuggerOn = false;

    // Run state (shown in snapshots).
    bool _isBannerShowing = false;
    std::int32_t _interstitialRetryAttempt = 0;
    std::int32_t _rewardedRetryAttempt = 0;
    std::int32_t _rewardedInterstitialRetryAttempt = 0;

    void onCreate() override;
    void onFirstFrame() override;

    bool isInterstitialReady() const;
    void showInterstitial();
    bool isRewardedAdReady() const;
    // Shows a rewarded ad and keeps `reward` for its reward; not ready: logs and drops `reward`.
    void showRewardedAd(std::function<void()> reward);
    bool isRewardedInterstitialAdReady() const;
    void showRewardedInterstitialAd(std::function<void()> reward);

    void loadInterstitial();
    void loadRewardedAd();
    void loadRewardedInterstitialAd();

    void showBannerAd();
    void hideBannerAd();
    void toggleBannerVisibility();

    bool hasRewardAction() const { return static_cast<bool>(_onRewardAdShowedEvent); }

private:
    AdNetwork* network() const;
    void initialized();
    void setUpInterstitial();
    void setUpRewarded();
    void setUpRewardedInterstitial();
    void setUpBanner();
    // The retry rule after a failed load: count, log, and load again after the delay.
    void retry(std::int32_t& attempt, const char* prefix, const AdError& error, void (AdsManager::*load)());
    Routine loadAfter(double seconds, void (AdsManager::*load)());

    std::function<void()> _onRewardAdShowedEvent;
    std::function<void()> _onRewardedInterstitialAdShowedEvent;
};

} // namespace sw
