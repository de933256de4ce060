/*
 * Pairs an immutable snapshot of a good with the inventory that produces such snapshots.
 * SimpleGoodsInventory keeps the configured goods as its source and rebuilds the InventoryGood
 * list from them, so a change of lock shows up as a new object and never as a change to an old
 * one.
 */
#pragma once
// The configured goods, each locked while the player's inventory has no entry
// under its id (the configured lock is not consulted). Between Initialize and
// Dispose it reloads on every inventory change and then raises OnInventoryUpdated.
#include <memory>
#include <string>
#include <vector>

#include "common/profile/BaseUserProfileModel.h"
#include "common/shop/IGoodsInventory.h"
#include "common/shop/IShopInventoryItem.h"

namespace QuillonCommon::Shop {

// Holds copies of the configured values plus the lock worked out at load time, so it needs neither
// the profile nor the settings afterwards.
class InventoryGood final : public IGood {
public:
    InventoryGood(std::string inventoryId, int categoryId, int cost, std::string currencyType,
                  bool isLocked)
        : inventoryId_(std::move(inventoryId)),
          categoryId_(categoryId),
          cost_(cost),
          currencyType_(std::move(currencyType)),
          isLocked_(isLocked) {}

    std::string InventoryId() const override { return inventoryId_; }
    int CategoryId() const override { return categoryId_; }
    int Cost() const override { return cost_; }
    std::string CurrencyType() const override { return currencyType_; }
    bool IsLocked() const override { return isLocked_; }

private:
    std::string inventoryId_;
    int categoryId_;
    int cost_;
    std::string currencyType_;
    bool isLocked_;
};

class SimpleGoodsInventory final : public IGoodsInventory {
public:
    SimpleGoodsInventory(UserProfile::BaseUserProfileModel& userModel,
                         std::vector<std::shared_ptr<const IShopInventoryItem>> shopGoods);
    ~SimpleGoodsInventory() override;
    // Not copyable: the profile event is subscribed with this object's address, which a copy would
    // not share.
    SimpleGoodsInventory(const SimpleGoodsInventory&) = delete;
    SimpleGoodsInventory& operator=(const SimpleGoodsInventory&) = delete;

    // The reference stays valid for the inventory's lifetime, but its contents are replaced on
    // each reload, so iterators into it must not be kept across a profile change.
    const std::vector<std::shared_ptr<const IGood>>& Inventory() const override {
        return inventory_;
    }
    engine::Event<>& OnInventoryUpdated() override { return onInventoryUpdated_; }
    void Initialize() override;
    void Dispose() override;

private:
    void Load();
    void OnProfileInventoryUpdated();

    UserProfile::BaseUserProfileModel& _userModel;
    std::vector<std::shared_ptr<const IShopInventoryItem>> _shopGoods;
    std::vector<std::shared_ptr<const IGood>> inventory_;
    engine::Event<> onInventoryUpdated_;
};

}  // namespace QuillonCommon::Shop
