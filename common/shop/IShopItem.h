#pragma once
// A showroom item: a good joined with its display description.
#include <string>

#include "common/profile/IInventoryItem.h"

namespace QuillonCommon::Shop {

class IShopItem : public UserProfile::IInventoryItem {
public:
    virtual std::string IconResourceUri() const = 0;
    virtual std::string PreviewResourceUri() const = 0;
    virtual bool IsLocked() const = 0;
    virtual int CategoryId() const = 0;
    virtual float Cost() const = 0;
    virtual std::string CurrencyType() const = 0;
};

}  // namespace QuillonCommon::Shop
