/*
 * Walks the goods once and adds a single unit of each unlocked one the profile does not report as
 * owned.
 */
#include "common/shop/StarterGoods.h"

namespace QuillonCommon::Shop {

void GrantStarterGoods(UserProfile::BaseUserProfileModel& profile,
                       const std::vector<std::shared_ptr<const IShopInventoryItem>>& goods) {
    for (const auto& good : goods)
        if (!good->IsLocked() && !profile.HasItem(good->InventoryId()))
            profile.AddItem(good->InventoryId(), 1);
}

}  // namespace QuillonCommon::Shop
