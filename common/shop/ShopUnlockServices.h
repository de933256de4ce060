#pragma once
// The shop's unlock services: goods paid in "reward" through the reward
// manager, every other good from the wallet in its own currency. The reward
// service must come first in the chain: the wallet service takes every good,
// and a reward good costs nothing in the wallet.
#include <memory>

#include "common/shop/BaseUnlockWithRewardService.h"
#include "common/shop/BaseUnlockWithSpendableService.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::Shop {

class UnlockWithRewardService final : public BaseUnlockWithRewardService {
public:
    using Inject = engine::di::Inject<UserProfile::BaseUserProfileModel&, IRewardManager&>;
    using BaseUnlockWithRewardService::BaseUnlockWithRewardService;

    std::shared_ptr<const UserProfile::IInventoryItem> ConvertGoodToInventory(
        std::shared_ptr<const IGood> item) override {
        return item;
    }
};

class UnlockWithSpendableService final : public BaseUnlockWithSpendableService<int> {
public:
    using Inject = engine::di::Inject<UserProfile::BaseUserProfileModel&>;
    using BaseUnlockWithSpendableService::BaseUnlockWithSpendableService;

    std::shared_ptr<const UserProfile::IInventoryItem> ConvertGoodToInventory(
        std::shared_ptr<const IGood> item) override {
        return item;
    }
};

}  // namespace QuillonCommon::Shop
