#pragma once
// How a good is shown: the game supplies one per good, matched by InventoryId.
#include <string>

#include "common/profile/IInventoryItem.h"

namespace QuillonCommon::Shop {

class IShopItemDescription : public UserProfile::IInventoryItem {
public:
    virtual std::string IconUri() const = 0;
    virtual std::string PreviewItemUri() const = 0;
};

}  // namespace QuillonCommon::Shop
