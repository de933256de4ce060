#include "common/profile/BaseUserProfileModel.h"

#include "common/profile/UserData.h"
#include "common/profile/UserInventory.h"
#include "common/profile/UserStats.h"
#include "common/save/DataContainer.h"

namespace QuillonCommon::UserProfile {

UserInventory& BaseUserProfileModel::Inventory() const {
    return _dataContainer.GetData<UserInventory>();
}

UserData& BaseUserProfileModel::Data() const {
    return _dataContainer.GetData<UserData>();
}

int BaseUserProfileModel::GetCurrencyCount(std::string_view currency) const {
    return Inventory().GetItemCount(currency);
}

bool BaseUserProfileModel::TryUpdateWallet(std::string_view currency, int amount) {
    if (!Inventory().TryUpdateItem(currency, amount)) return false;
    OnWalletUpdated();
    return true;
}

void BaseUserProfileModel::ResetWallet(std::string_view currency) {
    Inventory().ResetItem(currency);
    OnWalletUpdated();
}

void BaseUserProfileModel::AddItem(std::string_view itemId, int count) {
    Inventory().AddItem(itemId, count);
    OnInventoryUpdated();
}

bool BaseUserProfileModel::HasItem(std::string_view itemId) const {
    return Inventory().HasItem(itemId);
}

std::string BaseUserProfileModel::CurrentItemId() const {
    return Data().SkinId;
}

void BaseUserProfileModel::SetCurrentItemId(std::string itemId) {
    Data().SkinId = std::move(itemId);
}

}  // namespace QuillonCommon::UserProfile
