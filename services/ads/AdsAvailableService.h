#pragma once
// Whether an ad can be offered now: the ads facade's answer, asked only when
// the platform reports some network.
#include "engine/di/Inject.h"
#include "engine/platform/Reachability.h"
#include "services/ads/AdsService.h"

namespace Integration::Scripts::Ads {

class AdsAvailableService {
public:
    using Inject = engine::di::Inject<AdsService&, engine::Reachability&>;

    AdsAvailableService(AdsService& adsService, engine::Reachability& reachability)
        : adsService_(adsService), reachability_(reachability) {}

    bool HasConnection() const { return reachability_.IsOnline(); }
    bool IsRewardedAvailable() const { return HasConnection() && adsService_.RewardedAvailable(); }
    bool IsInterstitialReady() const { return HasConnection() && adsService_.InterstitialReady(); }

private:
    AdsService& adsService_;
    engine::Reachability& reachability_;
};

}  // namespace Integration::Scripts::Ads
