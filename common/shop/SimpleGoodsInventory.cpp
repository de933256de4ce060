/*
 * Derives the locked state of the goods from the profile. Initialize loads once and subscribes,
 * and each later profile change runs Load again before listeners are told.
 */
#include "common/shop/SimpleGoodsInventory.h"

namespace QuillonCommon::Shop {

SimpleGoodsInventory::SimpleGoodsInventory(
    UserProfile::BaseUserProfileModel& userModel,
    std::vector<std::shared_ptr<const IShopInventoryItem>> shopGoods)
    : _userModel(userModel), _shopGoods(std::move(shopGoods)) {}

SimpleGoodsInventory::~SimpleGoodsInventory() {
    // Ends the subscription, so the profile model cannot call a destroyed inventory; the model
    // must still exist here.
    Dispose();
}

void SimpleGoodsInventory::Initialize() {
    Load();
    _userModel.OnInventoryUpdated.Subscribe(this, &SimpleGoodsInventory::OnProfileInventoryUpdated);
}

void SimpleGoodsInventory::Dispose() {
    _userModel.OnInventoryUpdated.Unsubscribe(this,
                                              &SimpleGoodsInventory::OnProfileInventoryUpdated);
}

void SimpleGoodsInventory::Load() {
    std::vector<std::shared_ptr<const IGood>> loaded;
    loaded.reserve(_shopGoods.size());
    for (const auto& good : _shopGoods)
        loaded.push_back(std::make_shared<InventoryGood>(good->InventoryId(), good->CategoryId(),
                                                         good->Cost(), good->CurrencyType(),
                                                         !_userModel.HasItem(good->InventoryId())));
    // Replaces the list in one step; goods still held elsewhere, such as by a running reward, stay
    // alive unchanged.
    inventory_ = std::move(loaded);
}

void SimpleGoodsInventory::OnProfileInventoryUpdated() {
    Load();
    onInventoryUpdated_();
}

}  // namespace QuillonCommon::Shop
