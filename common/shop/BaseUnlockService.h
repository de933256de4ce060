#pragma once
// The shared base of unlock services: the profile, and the grant (one entry
// under the good's id in the inventory, which makes it owned).
#include <memory>

#include "common/profile/BaseUserProfileModel.h"
#include "common/shop/IUnlockService.h"

namespace QuillonCommon::Shop {

class BaseUnlockService : public IUnlockService {
public:
    explicit BaseUnlockService(UserProfile::BaseUserProfileModel& userProfileModel)
        : _userProfileModel(userProfileModel) {}

    bool Unlock(std::shared_ptr<const IGood> item, UnlockCallback callback) override = 0;
    // The item the good stands for in the inventory, for services that hand out other items.
    virtual std::shared_ptr<const UserProfile::IInventoryItem> ConvertGoodToInventory(
        std::shared_ptr<const IGood> item) = 0;

    UserProfile::BaseUserProfileModel& UserProfileModel() const { return _userProfileModel; }

protected:
    void UnlockInternal(const IGood& item) { _userProfileModel.AddItem(item.InventoryId(), 1); }

private:
    UserProfile::BaseUserProfileModel& _userProfileModel;
};

}  // namespace QuillonCommon::Shop
