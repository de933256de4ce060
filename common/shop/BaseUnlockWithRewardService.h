#pragma once
// Unlocks the goods paid in "reward" by running a reward (a rewarded
// advertisement, say); the good is granted only when the reward is earned.
// While a good's reward runs, a second request for it is refused, so two
// taps never run two rewards nor grant twice.
#include <memory>
#include <set>
#include <string>

#include "common/shop/BaseUnlockService.h"
#include "common/shop/IRewardManager.h"

namespace QuillonCommon::Shop {

class BaseUnlockWithRewardService : public BaseUnlockService {
public:
    BaseUnlockWithRewardService(UserProfile::BaseUserProfileModel& userProfileModel,
                                IRewardManager& rewardManager)
        : BaseUnlockService(userProfileModel), _rewardManager(rewardManager) {}

    bool Unlock(std::shared_ptr<const IGood> item, UnlockCallback callback) override;

private:
    void OnReward(const IGood& item, bool earned, const UnlockCallback& callback);

    IRewardManager& _rewardManager;
    std::set<std::string> pending_;
    // The reward may report after this service is gone.
    std::shared_ptr<BaseUnlockWithRewardService*> self_ =
        std::make_shared<BaseUnlockWithRewardService*>(this);
};

}  // namespace QuillonCommon::Shop
