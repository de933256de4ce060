#pragma once
// The showroom (goods by category, with their display data) and the purchase entry.
#include <functional>
#include <memory>
#include <vector>

#include "common/shop/IShopItem.h"
#include "engine/events/Event.h"

namespace QuillonCommon::Shop {

using UnlockCallback = std::function<void(bool)>;
using ShopItemList = std::vector<std::shared_ptr<const IShopItem>>;

class IShop {
public:
    virtual ~IShop() = default;
    virtual ShopItemList Items() const = 0;
    virtual engine::Event<>& OnShowroomUpdated() = 0;
    virtual const ShopItemList& GetCategoryItems(int category) const = 0;
    virtual void Open() = 0;
    virtual void Purchase(const IShopItem& item, UnlockCallback callback) = 0;
    virtual void Close() = 0;
};

}  // namespace QuillonCommon::Shop
