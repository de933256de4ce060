#pragma once
// The saved record of what the player owns: a count per identifier, items
// and currencies alike (file UserInventory.sav). Counts are 32-bit: a change
// that would leave the range is refused (TryUpdateItem) or stops at its end
// (AddItem), never wraps.
#include <string>
#include <string_view>

#include "common/SerializableDictionary.h"
#include "common/save/SaveableBase.h"

namespace QuillonCommon::UserProfile {

class UserInventory final : public SaveSystem::SaveRecord<UserInventory> {
public:
    void InitDefaultData() override;

    // Creates the entry at 0 when missing, then adds `count`, which may be negative.
    void AddItem(std::string_view itemId, int count);
    // The entry, or 0 when there is none.
    int GetItemCount(std::string_view itemId) const;
    // Creates the entry at 0 when missing (it stays, even when refused), then
    // adds `amount` unless the count would go below 0 or past the 32-bit range.
    bool TryUpdateItem(std::string_view itemId, int amount);
    // Sets the entry to 0, creating it when missing.
    void ResetItem(std::string_view itemId);
    // Whether there is an entry, whatever its count.
    bool HasItem(std::string_view itemId) const;

    static void SavedMembers(SaveSystem::SaveFields<UserInventory>& f) {
        f.Add("_inventoryItems", &UserInventory::_inventoryItems);
    }

private:
    int& Entry(std::string_view itemId);

    Common::Types::SerializableDictionary<std::string, int> _inventoryItems;
};

}  // namespace QuillonCommon::UserProfile
