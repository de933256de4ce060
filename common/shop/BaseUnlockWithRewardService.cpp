/*
 * Carries a reward good from request to grant. Unlock records its id in pending_ and starts the
 * reward; OnReward drops the id, grants the good if it was earned and reports last.
 */
#include "common/shop/BaseUnlockWithRewardService.h"

#include "common/profile/Currencies.h"
#include "engine/core/Log.h"

namespace QuillonCommon::Shop {

bool BaseUnlockWithRewardService::Unlock(std::shared_ptr<const IGood> item,
                                         UnlockCallback callback) {
    if (!item || item->CurrencyType() != UserProfile::Currencies::REWARD) return false;
    if (pending_.contains(item->InventoryId()) || !_rewardManager.IsRewardAvailable()) {
        // A refusal still returns true: the good belongs to this service, and false would offer it
        // to the next one.
        if (callback) callback(false);
        return true;
    }
    pending_.insert(item->InventoryId());
    _rewardManager.GetReward([weak = std::weak_ptr(self_), item, callback](bool earned) {
        if (const auto self = weak.lock()) (*self)->OnReward(*item, earned, callback);
    });
    return true;
}

void BaseUnlockWithRewardService::OnReward(const IGood& item, bool earned,
                                           const UnlockCallback& callback) {
    pending_.erase(item.InventoryId());
    if (earned)
        UnlockInternal(item);
    else
        engine::Log::Info("No reward earned for {}", item.InventoryId());
    if (callback) callback(earned);
}

}  // namespace QuillonCommon::Shop
