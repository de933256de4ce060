/*
 * Keeps one chosen showroom item and links it to the profile's current item. Every route ends in
 * Select, which stores the item, updates the profile if the good is owned and then raises
 * OnSelected. Unlock reaches it through the purchase callback.
 */
#include "common/shop/ShopSelection.h"

#include <stdexcept>
#include <vector>

#include "common/shop/SimpleShopGoods.h"

namespace QuillonCommon::Shop {

std::shared_ptr<const IShopItem> ShopSelection::Find(const std::string& inventoryId) const {
    for (const auto& item : _shop.Items())
        if (item->InventoryId() == inventoryId) return item;
    return nullptr;
}

void ShopSelection::SelectCurrent() {
    auto current = Find(_userProfileModel.CurrentItemId());
    if (!current)
        throw std::logic_error("no shop item for the current item " +
                               _userProfileModel.CurrentItemId());
    Select(std::move(current));
}

void ShopSelection::Select(std::shared_ptr<const IShopItem> item) {
    // Compares pointers, not ids: after a showroom rebuild the same good is a new object and is
    // selected again.
    if (!item || item == _selectedItem) return;
    _selectedItem = std::move(item);
    if (_userProfileModel.HasItem(_selectedItem->InventoryId()))
        _userProfileModel.SetCurrentItemId(_selectedItem->InventoryId());
    OnSelected(*_selectedItem);
}

void ShopSelection::Unlock(std::shared_ptr<const IShopItem> item) {
    if (!item || !item->IsLocked()) return;
    const std::string id = item->InventoryId();
    _shop.Purchase(*item, [weak = std::weak_ptr(self_), id](bool unlocked) {
        const auto self = weak.lock();
        // Looks the good up again by id, since the item passed to Unlock is a snapshot that still
        // says locked.
        if (self && unlocked) (*self)->Select((*self)->Find(id));
    });
}

void ShopSelection::UnlockRandomWithReward(engine::Random& random) {
    std::vector<std::shared_ptr<const IShopItem>> pool;
    for (const auto& item : _shop.Items())
        if (item->CategoryId() == static_cast<int>(SimpleShopGoods::Category::UnlockAsReward) &&
            item->IsLocked())
            pool.push_back(item);
    // With no candidates there is no index to draw.
    if (pool.empty()) return;
    Unlock(pool[random.Range(0, static_cast<int>(pool.size()))]);
}

}  // namespace QuillonCommon::Shop
