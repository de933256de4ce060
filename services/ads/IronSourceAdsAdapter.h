/*
 * Declares an adapter that keeps no ad state of its own: queries and the show, load and hide calls
 * go straight to the SDK object, while outcomes come back through the event members. Listeners
 * subscribe through the event getters, best before Initialize, since that call already requests an
 * interstitial.
 */
#pragma once
// The ads adapter on the ad mediation SDK (here its stand-in, sdk::AdMediation):
// starts it with the application key and the three ad units, turns its
// callbacks into the adapter's events and forwards the application's pauses.
// It owns the SDK, so no SDK callback outlives it.
#include <memory>
#include <string>

#include "app/MonoEventsBroadcaster.h"
#include "engine/core/Object.h"
#include "engine/di/Inject.h"
#include "sdk/ads/AdMediation.h"
#include "services/ads/IAdsAdapter.h"

namespace Integration::Scripts::Ads {

class IronSourceAdsAdapter final : public IAdsAdapter {
public:
    using Inject =
        engine::di::Inject<std::string, std::string, engine::Ref<Core::MonoEventsBroadcaster>,
                           std::unique_ptr<sdk::AdMediation>>;

    // The iOS key comes first and the Android key second; both are plain strings, so swapping them
    // still compiles. Construction only stores its arguments, and the SDK is first called in
    // Initialize.
    IronSourceAdsAdapter(std::string ironSourceIosKey, std::string ironSourceAndroidKey,
                         engine::Ref<Core::MonoEventsBroadcaster> monoEventsBroadcaster,
                         std::unique_ptr<sdk::AdMediation> mediation);
    ~IronSourceAdsAdapter() override;
    // The SDK callbacks and the pause subscription hold this object's address, so a copy would
    // receive none of them.
    IronSourceAdsAdapter(const IronSourceAdsAdapter&) = delete;
    IronSourceAdsAdapter& operator=(const IronSourceAdsAdapter&) = delete;

    void Initialize() override;

    // The getters return the members themselves, so a reference is valid only as long as the
    // adapter.
    engine::Event<bool>& RewardedVideoAvailabilityChangedEvent() override {
        return rewardedVideoAvailabilityChangedEvent_;
    }
    engine::Event<>& InterstitialAdReadyEvent() override { return interstitialAdReadyEvent_; }
    engine::Event<>& RewardedCloseEvent() override { return rewardedCloseEvent_; }
    engine::Event<const std::string&>& RewardedFailedEvent() override {
        return rewardedFailedEvent_;
    }
    engine::Event<const std::string&>& RewardedRewardedEvent() override {
        return rewardedRewardedEvent_;
    }
    engine::Event<>& InterstitialCloseEvent() override { return interstitialCloseEvent_; }
    engine::Event<const std::string&>& InterstitialFailedEvent() override {
        return interstitialFailedEvent_;
    }

    bool IsInterstitialReady() const override { return mediation_->IsInterstitialReady(); }
    bool IsRewardedAvailable() const override { return mediation_->IsRewardedVideoAvailable(); }

    void ShowInterstitial() override { mediation_->ShowInterstitial(); }
    void ShowRewarded() override { mediation_->ShowRewardedVideo(); }
    // Initialize asks for the first interstitial; a close or a failed show does not load another
    // here, so the caller requests the later ones.
    void LoadInterstitial() override { mediation_->LoadInterstitial(); }
    void HideBanner() override { mediation_->HideBanner(); }
    void DestroyBanner() override { mediation_->DestroyBanner(); }
    void ShowBanner() override { mediation_->DisplayBanner(); }
    void LoadBanner(const std::string& bannerSize, const std::string& bannerPosition) override;
    void DismissAd() override { mediation_->Dismiss(); }

private:
    void OnApplicationPause(bool paused);

    std::string ironSourceIosKey_;
    std::string ironSourceAndroidKey_;
    // Not owned, and tested for null at each use: with no relay, pauses are simply not forwarded.
    engine::Ref<Core::MonoEventsBroadcaster> monoEventsBroadcaster_;
    std::unique_ptr<sdk::AdMediation> mediation_;
    // Never reset, so one adapter starts its SDK at most once.
    bool initialized_ = false;

    engine::Event<bool> rewardedVideoAvailabilityChangedEvent_;
    engine::Event<> interstitialAdReadyEvent_;
    engine::Event<> rewardedCloseEvent_;
    engine::Event<const std::string&> rewardedFailedEvent_;
    engine::Event<const std::string&> rewardedRewardedEvent_;
    engine::Event<> interstitialCloseEvent_;
    engine::Event<const std::string&> interstitialFailedEvent_;
};

}  // namespace Integration::Scripts::Ads
