#pragma once
// Grants the goods configured as unlocked (the default skin) to a player who
// does not own them yet, at start-up: a new player owns them from the first
// start, and one whose saves predate a starter good gets it too.
#include <memory>
#include <vector>

#include "common/profile/BaseUserProfileModel.h"
#include "common/shop/IShopInventoryItem.h"

namespace QuillonCommon::Shop {

void GrantStarterGoods(UserProfile::BaseUserProfileModel& profile,
                       const std::vector<std::shared_ptr<const IShopInventoryItem>>& goods);

}  // namespace QuillonCommon::Shop
