/*
 * Keeps each currency in one of two places: a registered account if there is one, otherwise the
 * inventory in the data container. The wallet and item methods ask AccountOf first and fall back
 * to the inventory. Registering an account therefore redirects reads and writes of that currency,
 * and its change event takes over the wallet notification.
 */
#include "common/profile/BaseUserProfileModel.h"

#include <climits>
#include <cstdint>
#include <stdexcept>

#include "common/profile/ICurrencyAccount.h"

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

ICurrencyAccount* BaseUserProfileModel::AccountOf(std::string_view currency) const {
    // The map holds plain pointers, so an account must be unregistered before it is destroyed.
    const auto it = _accounts.find(currency);
    return it == _accounts.end() ? nullptr : it->second;
}

void BaseUserProfileModel::RegisterCurrencyAccount(std::string_view currency,
                                                   ICurrencyAccount& account) {
    // One currency cannot have two accounts; the check runs before anything is changed, so a
    // refused call leaves the map and subscriptions alone.
    if (ICurrencyAccount* kept = AccountOf(currency); kept && kept != &account)
        throw std::logic_error("another account keeps " + std::string(currency));
    _accounts[std::string(currency)] = &account;
    account.OnCountChanged().Subscribe(this, &BaseUserProfileModel::OnAccountChanged);
}

void BaseUserProfileModel::UnregisterCurrencyAccount(std::string_view currency,
                                                     ICurrencyAccount& account) {
    const auto it = _accounts.find(currency);
    // An account that does not hold this currency is ignored and cannot remove the one that does.
    if (it == _accounts.end() || it->second != &account) return;
    _accounts.erase(it);
    account.OnCountChanged().Unsubscribe(this, &BaseUserProfileModel::OnAccountChanged);
}

int BaseUserProfileModel::GetCurrencyCount(std::string_view currency) const {
    if (const ICurrencyAccount* account = AccountOf(currency)) return account->Count();
    return Inventory().GetItemCount(currency);
}

// The account's own change event raises OnWalletUpdated, once.
bool BaseUserProfileModel::TryUpdateWallet(std::string_view currency, int amount) {
    if (ICurrencyAccount* account = AccountOf(currency)) {
        // Added in 64 bits so the range test itself cannot overflow. A count of 5 with amount -7
        // gives -2 and is refused, leaving the account unchanged.
        const int64_t sum = int64_t{account->Count()} + amount;
        if (sum < 0 || sum > INT_MAX) return false;
        account->SetCount(static_cast<int>(sum));
        return true;
    }
    if (!Inventory().TryUpdateItem(currency, amount)) return false;
    OnWalletUpdated();
    return true;
}

void BaseUserProfileModel::ResetWallet(std::string_view currency) {
    if (ICurrencyAccount* account = AccountOf(currency)) {
        // Returns without calling OnWalletUpdated, since the account's change event covers it; the
        // inventory has no such event here, so that path calls it directly.
        account->SetCount(0);
        return;
    }
    Inventory().ResetItem(currency);
    OnWalletUpdated();
}

void BaseUserProfileModel::AddItem(std::string_view itemId, int count) {
    if (ICurrencyAccount* account = AccountOf(itemId)) {
        // Unlike TryUpdateWallet, this limits the sum to the int range and does not refuse it:
        // INT_MAX - 1 plus 5 becomes INT_MAX.
        const int64_t sum = int64_t{account->Count()} + count;
        account->SetCount(static_cast<int>(sum > INT_MAX   ? INT_MAX
                                           : sum < INT_MIN ? INT_MIN
                                                           : sum));
    } else {
        Inventory().AddItem(itemId, count);
    }
    OnInventoryUpdated();
}

bool BaseUserProfileModel::HasItem(std::string_view itemId) const {
    // A currency with a registered account counts as present even when its count is zero.
    return AccountOf(itemId) || Inventory().HasItem(itemId);
}

std::string BaseUserProfileModel::CurrentItemId() const {
    return Data().SkinId;
}

void BaseUserProfileModel::SetCurrentItemId(std::string itemId) {
    // The current item is stored as the skin id in UserData; no update notification is raised
    // here.
    Data().SkinId = std::move(itemId);
}

}  // namespace QuillonCommon::UserProfile
