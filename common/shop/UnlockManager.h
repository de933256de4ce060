#pragma once
// Unlocks a good through the first of its services that takes it, in list
// order. A good the player owns already is reported unlocked at once, so a
// repeated purchase never charges again.
#include <memory>
#include <vector>

#include "common/profile/BaseUserProfileModel.h"
#include "common/shop/IUnlockService.h"

namespace QuillonCommon::Shop {

class UnlockManager final : public IUnlockManager {
public:
    UnlockManager(UserProfile::BaseUserProfileModel& profileModel,
                  std::vector<IUnlockService*> unlockService);

    // Whether the player does not own the good (asked of the profile, not the good).
    bool IsLocked(const IGood& item) const override;
    // False, reported through the callback, when no service takes the good
    // (or there is no good).
    bool Unlock(std::shared_ptr<const IGood> item, UnlockCallback callback) override;

private:
    UserProfile::BaseUserProfileModel& _profileModel;
    std::vector<IUnlockService*> _unlockService;
};

}  // namespace QuillonCommon::Shop
