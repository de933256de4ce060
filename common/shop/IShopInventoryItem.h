#pragma once
// A configured good: what it costs, in which currency, and its category.
#include <string>

#include "common/profile/IInventoryItem.h"

namespace QuillonCommon::Shop {

class IShopInventoryItem : public UserProfile::IInventoryItem {
public:
    virtual int CategoryId() const = 0;
    virtual int Cost() const = 0;
    virtual std::string CurrencyType() const = 0;
    virtual bool IsLocked() const = 0;
};

}  // namespace QuillonCommon::Shop
