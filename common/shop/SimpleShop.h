#pragma once
// The showroom: the goods inventory grouped by category (categories in the
// order first met, goods in inventory order), each joined with its display
// description, rebuilt as a whole on Open and on every inventory change
// until Close. Purchases go to the unlock manager.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/shop/IGoodsInventory.h"
#include "common/shop/IShop.h"
#include "common/shop/IShopItemDescription.h"
#include "common/shop/IUnlockService.h"

namespace QuillonCommon::Shop {

class ShopGood final : public IShopItem {
public:
    ShopGood(std::string inventoryId, std::string iconResourceUri, std::string previewResourceUri,
             bool isLocked, int categoryId, float cost, std::string currencyType)
        : inventoryId_(std::move(inventoryId)),
          iconResourceUri_(std::move(iconResourceUri)),
          previewResourceUri_(std::move(previewResourceUri)),
          isLocked_(isLocked),
          categoryId_(categoryId),
          cost_(cost),
          currencyType_(std::move(currencyType)) {}

    std::string InventoryId() const override { return inventoryId_; }
    std::string IconResourceUri() const override { return iconResourceUri_; }
    std::string PreviewResourceUri() const override { return previewResourceUri_; }
    bool IsLocked() const override { return isLocked_; }
    int CategoryId() const override { return categoryId_; }
    float Cost() const override { return cost_; }
    std::string CurrencyType() const override { return currencyType_; }

private:
    std::string inventoryId_, iconResourceUri_, previewResourceUri_;
    bool isLocked_;
    int categoryId_;
    float cost_;
    std::string currencyType_;
};

class SimpleShop final : public IShop {
public:
    SimpleShop(IGoodsInventory& inventory, IUnlockManager& unlockManager,
               std::vector<std::shared_ptr<const IShopItemDescription>> shopGoodDescriptions);
    ~SimpleShop() override;
    SimpleShop(const SimpleShop&) = delete;
    SimpleShop& operator=(const SimpleShop&) = delete;

    ShopItemList Items() const override;
    engine::Event<>& OnShowroomUpdated() override { return onShowroomUpdated_; }
    // Throws std::out_of_range for a category without goods.
    const ShopItemList& GetCategoryItems(int category) const override;
    // Throws std::logic_error, keeping the old showroom, when a good has no description.
    void Open() override;
    void Purchase(const IShopItem& item, UnlockCallback callback) override;
    void Close() override;

private:
    using CategoryMap = std::vector<std::pair<int, ShopItemList>>;

    void ListShowroom();

    IGoodsInventory& _inventory;
    IUnlockManager& _unlockManager;
    std::vector<std::shared_ptr<const IShopItemDescription>> _shopGoodDescriptions;
    CategoryMap categoryGoods;
    engine::Event<> onShowroomUpdated_;
};

}  // namespace QuillonCommon::Shop
