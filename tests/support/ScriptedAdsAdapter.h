/*
 * Stands in for an ad network without showing or loading anything: calls from the code under test
 * only raise counters, and readiness is answered from two flags the test sets. The events are
 * public members that the interface hands out by reference, so the test raises the same objects
 * the code subscribed to. Showing an ad raises no event by itself; the test must raise the close,
 * reward or failure.
 */
#pragma once
// An ad network whose outcomes a test raises by hand; it counts what it is asked.
#include <string>

#include "engine/events/Event.h"
#include "services/ads/IAdsAdapter.h"

namespace testing_support {

class ScriptedAdapter final : public Integration::Scripts::Ads::IAdsAdapter {
public:
    bool interstitialReady = true;
    bool rewardedAvailable = true;
    // Mutable because the readiness questions are const. Interstitial and rewarded questions share
    // this one count.
    mutable int readinessAsked = 0;
    int initialized = 0, interstitialShows = 0, rewardedShows = 0, loads = 0, dismissed = 0;

    engine::Event<bool> availability;
    engine::Event<> interstitialAdReady, rewardedClose, interstitialClose;
    engine::Event<const std::string&> rewardedFailed, rewardedRewarded, interstitialFailed;

    void Initialize() override { ++initialized; }
    engine::Event<bool>& RewardedVideoAvailabilityChangedEvent() override { return availability; }
    engine::Event<>& InterstitialAdReadyEvent() override { return interstitialAdReady; }
    engine::Event<>& RewardedCloseEvent() override { return rewardedClose; }
    engine::Event<const std::string&>& RewardedFailedEvent() override { return rewardedFailed; }
    engine::Event<const std::string&>& RewardedRewardedEvent() override { return rewardedRewarded; }
    engine::Event<>& InterstitialCloseEvent() override { return interstitialClose; }
    engine::Event<const std::string&>& InterstitialFailedEvent() override {
        return interstitialFailed;
    }
    bool IsInterstitialReady() const override {
        ++readinessAsked;
        return interstitialReady;
    }
    bool IsRewardedAvailable() const override {
        ++readinessAsked;
        return rewardedAvailable;
    }
    void ShowInterstitial() override { ++interstitialShows; }
    void ShowRewarded() override { ++rewardedShows; }
    void LoadInterstitial() override { ++loads; }
    // Banner calls are accepted and leave no trace, so a test cannot check them here.
    void HideBanner() override {}
    void DestroyBanner() override {}
    void ShowBanner() override {}
    void LoadBanner(const std::string&, const std::string&) override {}
    void DismissAd() override { ++dismissed; }

    // Counts the listeners of a rewarded show's outcomes; those of availability are left out.
    size_t RewardedListeners() const {
        return rewardedClose.Count() + rewardedFailed.Count() + rewardedRewarded.Count();
    }
    // Leaves out interstitialAdReady, which tells of loading rather than of how a show ended.
    size_t InterstitialListeners() const {
        return interstitialClose.Count() + interstitialFailed.Count();
    }
};

}  // namespace testing_support
