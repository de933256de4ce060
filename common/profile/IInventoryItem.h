#pragma once
// Anything that can be owned: counted in the inventory under its InventoryId.
#include <string>

namespace QuillonCommon::UserProfile {

class IInventoryItem {
public:
    virtual ~IInventoryItem() = default;
    virtual std::string InventoryId() const = 0;
};

}  // namespace QuillonCommon::UserProfile
