/*
 * Answers ownership from the profile and offers a good to the services in turn until one returns
 * true.
 */
#include "common/shop/UnlockManager.h"

#include "engine/core/Log.h"

namespace QuillonCommon::Shop {

UnlockManager::UnlockManager(UserProfile::BaseUserProfileModel& profileModel,
                             std::vector<IUnlockService*> unlockService)
    : _profileModel(profileModel), _unlockService(std::move(unlockService)) {}

bool UnlockManager::IsLocked(const IGood& item) const {
    return !_profileModel.HasItem(item.InventoryId());
}

bool UnlockManager::Unlock(std::shared_ptr<const IGood> item, UnlockCallback callback) {
    if (item && !IsLocked(*item)) {
        if (callback) callback(true);
        return true;
    }
    // Once a service returns true, the callback is left to it; the false report below runs only
    // when none took the good or the good is null.
    if (item)
        for (IUnlockService* service : _unlockService)
            if (service->Unlock(item, callback)) return true;
    engine::Log::Info("No unlock for {}", item ? item->InventoryId() : "a good not in the shop");
    if (callback) callback(false);
    return false;
}

}  // namespace QuillonCommon::Shop
