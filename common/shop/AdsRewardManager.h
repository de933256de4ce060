#pragma once
// The shop's reward: a rewarded advertisement through the ads facade,
// offered only when one can be shown now (network and a loaded video).
#include <functional>
#include <memory>

#include "common/shop/IRewardManager.h"
#include "engine/di/Inject.h"
#include "services/ads/AdsAvailableService.h"
#include "services/ads/AdsService.h"

namespace QuillonCommon::Shop {

class AdsRewardManager final : public IRewardManager {
public:
    using Inject = engine::di::Inject<Integration::Scripts::Ads::AdsService&,
                                      Integration::Scripts::Ads::AdsAvailableService&>;
    AdsRewardManager(Integration::Scripts::Ads::AdsService& adsService,
                     Integration::Scripts::Ads::AdsAvailableService& adsAvailableService)
        : adsService_(adsService), adsAvailableService_(adsAvailableService) {}

    bool IsRewardAvailable() const override { return adsAvailableService_.IsRewardedAvailable(); }
    // Reports false when the video fails or is canceled; nothing after this manager is gone.
    void GetReward(std::function<void(bool)> callback) override;

private:
    Integration::Scripts::Ads::AdsService& adsService_;
    Integration::Scripts::Ads::AdsAvailableService& adsAvailableService_;
    std::shared_ptr<AdsRewardManager*> self_ = std::make_shared<AdsRewardManager*>(this);
};

}  // namespace QuillonCommon::Shop
