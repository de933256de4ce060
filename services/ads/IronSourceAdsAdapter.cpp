/*
 * Translates between the ad SDK and the adapter's own events. Initialize starts the SDK, hooks its
 * callbacks to those events, requests the first interstitial and then subscribes to the pause
 * relay; the destructor undoes that last subscription. A failed show reaches listeners as one text
 * built from the SDK's code and description.
 */
#include "services/ads/IronSourceAdsAdapter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "sdk/ads/Banner.h"

namespace Integration::Scripts::Ads {
namespace {

// Code 509 with "No fill" gives "509 : No fill", with a space on both sides of the colon.
std::string ErrorText(int code, const std::string& description) {
    return fmt::format("{} : {}", code, description);
}

}  // namespace

IronSourceAdsAdapter::IronSourceAdsAdapter(
    std::string ironSourceIosKey, std::string ironSourceAndroidKey,
    engine::Ref<Core::MonoEventsBroadcaster> monoEventsBroadcaster,
    std::unique_ptr<sdk::AdMediation> mediation)
    : ironSourceIosKey_(std::move(ironSourceIosKey)),
      ironSourceAndroidKey_(std::move(ironSourceAndroidKey)),
      monoEventsBroadcaster_(monoEventsBroadcaster),
      mediation_(std::move(mediation)) {}

// The relay is not owned and may already be gone, hence the null check. If it still lives, it must
// drop its handler here, or the next pause would call a destroyed adapter.
IronSourceAdsAdapter::~IronSourceAdsAdapter() {
    if (Core::MonoEventsBroadcaster* relay = monoEventsBroadcaster_.Get())
        relay->ApplicationPause.Unsubscribe(this, &IronSourceAdsAdapter::OnApplicationPause);
}

void IronSourceAdsAdapter::Initialize() {
    if (initialized_) return;
    // Set before the SDK is touched, so a repeated call, even one made from inside Init, cannot
    // subscribe twice and raise the events double.
    initialized_ = true;
    // This build plays the part of the Android one, so it starts with the Android key.
    mediation_->Init(ironSourceAndroidKey_, {"rewardedvideo", "banner", "interstitial"});

    mediation_->OnInterstitialReady.Subscribe([this] { interstitialAdReadyEvent_(); });
    mediation_->OnRewardedVideoAvailabilityChanged.Subscribe(
        [this](bool available) { rewardedVideoAvailabilityChangedEvent_(available); });
    mediation_->OnRewardedVideoClosed.Subscribe([this] { rewardedCloseEvent_(); });
    mediation_->OnRewardedVideoShowFailed.Subscribe(
        [this](int code, const std::string& description) {
            rewardedFailedEvent_(ErrorText(code, description));
        });
    // The text is a temporary that lasts only while the event is raised; a listener that keeps the
    // placement must copy it.
    mediation_->OnRewardedVideoRewarded.Subscribe([this](const sdk::AdPlacement& placement) {
        rewardedRewardedEvent_(placement.ToString());
    });
    mediation_->OnInterstitialClosed.Subscribe([this] { interstitialCloseEvent_(); });
    mediation_->OnInterstitialShowFailed.Subscribe(
        [this](int code, const std::string& description) {
            interstitialFailedEvent_(ErrorText(code, description));
        });

    mediation_->ValidateIntegration();
    mediation_->ShouldTrackNetworkState(true);
    // Comes after the subscriptions, so that even a ready callback made during this call is passed
    // on.
    mediation_->LoadInterstitial();

    if (Core::MonoEventsBroadcaster* relay = monoEventsBroadcaster_.Get())
        relay->ApplicationPause.Subscribe(this, &IronSourceAdsAdapter::OnApplicationPause);
    engine::Log::Info("Initialize IronSrc");
}

void IronSourceAdsAdapter::OnApplicationPause(bool paused) {
    mediation_->OnApplicationPause(paused);
}

// Both names are parsed before the SDK is called, so a bad one throws with no banner request made.
void IronSourceAdsAdapter::LoadBanner(const std::string& bannerSize,
                                      const std::string& bannerPosition) {
    mediation_->LoadBanner(sdk::ParseBannerSize(bannerSize),
                           sdk::ParseBannerPosition(bannerPosition));
}

}  // namespace Integration::Scripts::Ads
