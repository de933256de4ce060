/*
 * Shows a rewarded video and passes its outcome to the callback, a failure counting as false.
 */
#include "common/shop/AdsRewardManager.h"

#include <exception>

namespace QuillonCommon::Shop {

void AdsRewardManager::GetReward(std::function<void(bool)> callback) {
    // A weak reference, so a pending video does not keep self_ from expiring with the manager.
    const std::weak_ptr<AdsRewardManager*> alive = self_;
    std::move(adsService_.ShowRewardedAwaitable())
        .Then(
            [alive, callback](bool earned) {
                if (!alive.expired()) callback(earned);
            },
            [alive, callback](std::exception_ptr) {
                if (!alive.expired()) callback(false);
            });
}

}  // namespace QuillonCommon::Shop
