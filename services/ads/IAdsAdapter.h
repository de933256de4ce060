#pragma once
// What the ads facade needs of an ad network: start-up, readiness, showing
// full-screen ads and banners, and their outcomes as events. Beyond the
// network's usual outcomes it reports an interstitial that failed to show,
// and it can take down a full-screen ad that never closes, so no awaiting
// caller is left waiting for ever.
#include <string>

#include "engine/events/Event.h"

namespace Integration::Scripts::Ads {

class IAdsAdapter {
public:
    virtual ~IAdsAdapter() = default;

    virtual void Initialize() = 0;

    virtual engine::Event<bool>& RewardedVideoAvailabilityChangedEvent() = 0;
    virtual engine::Event<>& InterstitialAdReadyEvent() = 0;
    virtual engine::Event<>& RewardedCloseEvent() = 0;
    virtual engine::Event<const std::string&>& RewardedFailedEvent() = 0;    // the error
    virtual engine::Event<const std::string&>& RewardedRewardedEvent() = 0;  // the placement
    virtual engine::Event<>& InterstitialCloseEvent() = 0;
    virtual engine::Event<const std::string&>& InterstitialFailedEvent() = 0;  // the error

    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedAvailable() const = 0;

    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void ShowBanner() = 0;
    // Throws std::invalid_argument for a size or position the network does not name.
    virtual void LoadBanner(const std::string& bannerSize, const std::string& bannerPosition) = 0;

    // Takes the full-screen ad on screen away without waiting for its close.
    virtual void DismissAd() = 0;
};

}  // namespace Integration::Scripts::Ads
