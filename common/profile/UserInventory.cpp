/*
 * Changing methods reach a count through Entry, which creates what is missing; GetItemCount and
 * HasItem look it up without adding an entry.
 */
#include "common/profile/UserInventory.h"

#include <climits>
#include <cstdint>

namespace QuillonCommon::UserProfile {

void UserInventory::InitDefaultData() {
    _inventoryItems.Clear();
}

int& UserInventory::Entry(std::string_view itemId) {
    return _inventoryItems[std::string(itemId)];
}

void UserInventory::AddItem(std::string_view itemId, int count) {
    int& entry = Entry(itemId);
    // Widened before adding, since int overflow is undefined: 2147483647 + 1 becomes 2147483648
    // here and is held to 2147483647.
    const int64_t sum = int64_t{entry} + count;
    entry = static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}

int UserInventory::GetItemCount(std::string_view itemId) const {
    int count = 0;
    _inventoryItems.TryGetValue(std::string(itemId), count);
    return count;
}

bool UserInventory::TryUpdateItem(std::string_view itemId, int amount) {
    int& entry = Entry(itemId);
    const int64_t sum = int64_t{entry} + amount;
    // With 5 held, -5 stores 0 and -6 is refused. The zero bound also covers the lower end of int.
    if (sum < 0 || sum > INT_MAX) return false;
    entry = static_cast<int>(sum);
    return true;
}

void UserInventory::ResetItem(std::string_view itemId) {
    Entry(itemId) = 0;
}

bool UserInventory::HasItem(std::string_view itemId) const {
    return _inventoryItems.ContainsKey(std::string(itemId));
}

}  // namespace QuillonCommon::UserProfile
