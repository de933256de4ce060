#pragma once
// The one entry point to the player's wallet, inventory and user record.
// It keeps no copy of any value: each call fetches the current record from
// the save container, which may have replaced it when it loaded its file.
// Changes stay in memory until the container saves. A currency registered
// with an account (ICurrencyAccount) is kept by that account instead of the
// inventory, which then never holds it.
#include <map>
#include <string>
#include <string_view>

#include "engine/di/Inject.h"
#include "engine/events/Event.h"

namespace QuillonCommon::SaveSystem {
class DataContainer;
}

namespace QuillonCommon::UserProfile {

class ICurrencyAccount;
class UserData;
class UserInventory;
class UserStats;

class BaseUserProfileModel {
public:
    using Inject = engine::di::Inject<SaveSystem::DataContainer&>;
    explicit BaseUserProfileModel(SaveSystem::DataContainer& dataContainer)
        : _dataContainer(dataContainer) {}

    engine::Event<> OnWalletUpdated;
    engine::Event<> OnInventoryUpdated;
    // Raised by no operation here; for the modules that change those records.
    engine::Event<UserData&> OnDataUpdated;
    engine::Event<UserStats&> OnStatsUpdated;

    // The count under `currency`, 0 when there is none.
    int GetCurrencyCount(std::string_view currency) const;
    // Adds `amount` unless the count would go below 0 or past the 32-bit
    // range; raises OnWalletUpdated when applied. A missing entry is created
    // at 0 first, and stays when the update is refused.
    bool TryUpdateWallet(std::string_view currency, int amount);
    // Sets the count to 0 and raises OnWalletUpdated, even when it was 0.
    void ResetWallet(std::string_view currency);
    // Adds `count` without a lower bound, raises OnInventoryUpdated.
    void AddItem(std::string_view itemId, int count);
    // Whether the inventory has an entry, a count of 0 included; always for
    // a currency kept by an account.
    bool HasItem(std::string_view itemId) const;

    // From now on `account` keeps `currency`, and its changes raise
    // OnWalletUpdated. Throws std::logic_error when another account keeps it.
    // The account must be unregistered before it goes.
    void RegisterCurrencyAccount(std::string_view currency, ICurrencyAccount& account);
    // Hands `currency` back to the inventory; nothing when `account` does not keep it.
    void UnregisterCurrencyAccount(std::string_view currency, ICurrencyAccount& account);

    // The selected item: UserData's SkinId. Setting it raises no event.
    std::string CurrentItemId() const;
    void SetCurrentItemId(std::string itemId);

private:
    UserInventory& Inventory() const;
    UserData& Data() const;
    ICurrencyAccount* AccountOf(std::string_view currency) const;
    void OnAccountChanged() { OnWalletUpdated(); }

    SaveSystem::DataContainer& _dataContainer;
    std::map<std::string, ICurrencyAccount*, std::less<>> _accounts;
};

}  // namespace QuillonCommon::UserProfile
