#pragma once
// A good as the goods inventory sees it: locked while the player does not own it.
#include <string>

#include "common/profile/IInventoryItem.h"

namespace QuillonCommon::Shop {

class IGood : public UserProfile::IInventoryItem {
public:
    virtual int CategoryId() const = 0;
    virtual int Cost() const = 0;
    virtual std::string CurrencyType() const = 0;
    virtual bool IsLocked() const = 0;
};

}  // namespace QuillonCommon::Shop
