#pragma once
// The one way into advertising: awaitable interstitials and rewarded videos
// over the ads adapter, switched on and off by the remote settings.
//
//   bool shown = co_await ads.ShowInterstitialAwaitable("end_screen");
//   bool earned = co_await ads.ShowRewardedAwaitable();
//
// Each awaitable completes once, on the main thread: false at once when the
// ad is switched off or not loaded, false when it fails to show, and false
// when it has not closed kShowGiveUpSeconds of real time after it was shown
// (the ad is then taken away, so a stuck ad never freezes the game). A
// rewarded video closes and then waits kRewardWaitAfterClose for a reward
// the network reports late.
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "engine/events/Event.h"
#include "services/ads/IAdsAdapter.h"
#include "services/remoteconfig/GameRemoteConfig.h"

namespace Integration::Scripts::Ads {

class AdsService final : public engine::di::IInitializable {
public:
    static constexpr float kRewardWaitAfterClose = 1.0f;
    static constexpr float kShowGiveUpSeconds = 30.0f;

    using Inject = engine::di::Inject<IAdsAdapter&, RemoteConfig::GameRemoteConfig&>;

    AdsService(IAdsAdapter& adsAdapter, RemoteConfig::GameRemoteConfig& gameRemoteConfig);
    ~AdsService() override;
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;

    void Initialize() override;

    // Counts the interstitials it showed; the placement is not consulted.
    engine::Task<bool> ShowInterstitialAwaitable(std::string placement);
    engine::Task<bool> ShowInterstitialAwaitable();
    engine::Task<bool> ShowRewardedAwaitable();

    bool RewardedAvailable() const;
    bool InterstitialReady() const;

    void LoadBanner(const std::string& bannerSize, const std::string& bannerPosition);
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

    int IntersCounter() const { return intersCounter; }

    engine::Event<> OnInterstitialClose;
    engine::Event<> OnInterstitialReady;
    engine::Event<bool> OnRewardedVideoAvailability;
    engine::Event<const std::string&> OnRewardedPlacement;

private:
    struct InterstitialCall;
    struct RewardedCall;

    void EndInterstitial(InterstitialCall& call, bool shown);
    void RemoveListeners(RewardedCall& call);
    // Gives up on a shown ad that has not closed in time; the delayed steps
    // below hold only a weak share of the service, which may go first.
    static engine::Task<> GiveUpOnInterstitial(std::weak_ptr<AdsService*> self,
                                               std::shared_ptr<InterstitialCall> call);
    static engine::Task<> GiveUpOnRewarded(std::weak_ptr<AdsService*> self,
                                           std::shared_ptr<RewardedCall> call);
    static engine::Task<> FinishAfterClose(std::weak_ptr<AdsService*> self,
                                           std::shared_ptr<RewardedCall> call);

    IAdsAdapter& adsAdapter;
    RemoteConfig::GameRemoteConfig& gameRemoteConfig;
    int intersCounter = 0;
    engine::EventToken interstitialReadyToken_;
    engine::EventToken availabilityToken_;
    std::shared_ptr<AdsService*> self_;
};

}  // namespace Integration::Scripts::Ads
