/*
 * Turns goods and descriptions into showroom items and sends purchases back the other way, from
 * item to good by id. Open loads the inventory, builds the showroom and subscribes ListShowroom,
 * which then runs on each inventory update. Close stops the updates but leaves the last showroom
 * readable.
 */
#include "common/shop/SimpleShop.h"

#include <algorithm>
#include <stdexcept>

namespace QuillonCommon::Shop {

SimpleShop::SimpleShop(
    IGoodsInventory& inventory, IUnlockManager& unlockManager,
    std::vector<std::shared_ptr<const IShopItemDescription>> shopGoodDescriptions)
    : _inventory(inventory),
      _unlockManager(unlockManager),
      _shopGoodDescriptions(std::move(shopGoodDescriptions)) {}

SimpleShop::~SimpleShop() {
    _inventory.OnInventoryUpdated().Unsubscribe(this, &SimpleShop::ListShowroom);
}

ShopItemList SimpleShop::Items() const {
    ShopItemList items;
    for (const auto& [category, list] : categoryGoods)
        items.insert(items.end(), list.begin(), list.end());
    return items;
}

// The returned reference lasts until the next rebuild, which replaces the lists.
const ShopItemList& SimpleShop::GetCategoryItems(int category) const {
    for (const auto& [id, list] : categoryGoods)
        if (id == category) return list;
    throw std::out_of_range("no shop items of category " + std::to_string(category));
}

void SimpleShop::Open() {
    _inventory.Initialize();
    // Called directly because Initialize loads the goods without raising the update event.
    ListShowroom();
    _inventory.OnInventoryUpdated().Subscribe(this, &SimpleShop::ListShowroom);
}

void SimpleShop::Close() {
    _inventory.Dispose();
    _inventory.OnInventoryUpdated().Unsubscribe(this, &SimpleShop::ListShowroom);
}

void SimpleShop::Purchase(const IShopItem& item, UnlockCallback callback) {
    const auto& goods = _inventory.Inventory();
    const auto it = std::find_if(goods.begin(), goods.end(), [&](const auto& good) {
        return good->InventoryId() == item.InventoryId();
    });
    // An item whose id is no longer in the inventory goes on as null. Otherwise a copy of the
    // pointer is passed, so the good outlives a reload that happens during the unlock.
    _unlockManager.Unlock(it == goods.end() ? nullptr : *it, std::move(callback));
}

void SimpleShop::ListShowroom() {
    CategoryMap map;
    for (const auto& good : _inventory.Inventory()) {
        auto list = std::find_if(map.begin(), map.end(), [&](const auto& entry) {
            return entry.first == good->CategoryId();
        });
        // Opens a category at the end when it is first met: goods a, b, c of categories 1, 0, 1
        // give 1 with a and c, then 0 with b. The iterator is taken from insert because growth
        // invalidates older ones.
        if (list == map.end()) list = map.insert(map.end(), {good->CategoryId(), {}});
        const auto description =
            std::find_if(_shopGoodDescriptions.begin(), _shopGoodDescriptions.end(),
                         [&](const auto& d) { return d->InventoryId() == good->InventoryId(); });
        if (description == _shopGoodDescriptions.end())
            throw std::logic_error("no description found for " + good->InventoryId());
        // The float cost is for display; a purchase spends the good's own int cost.
        list->second.push_back(std::make_shared<ShopGood>(
            good->InventoryId(), (*description)->IconUri(), (*description)->PreviewItemUri(),
            good->IsLocked(), good->CategoryId(), static_cast<float>(good->Cost()),
            good->CurrencyType()));
    }
    // Stored before the event, so listeners that call Items see the new showroom.
    categoryGoods = std::move(map);
    onShowroomUpdated_();
}

}  // namespace QuillonCommon::Shop
