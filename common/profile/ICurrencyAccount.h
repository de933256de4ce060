#pragma once
// A currency whose count lives outside the inventory, in a store of its own
// (the game's coins in its progress record). Registered with the profile
// model under a currency name, it serves every wallet call for that name;
// the model keeps the wallet's rules (no count below 0 or past the 32-bit
// range) and raises OnWalletUpdated whenever the account's count changes.
#include "engine/events/Event.h"

namespace QuillonCommon::UserProfile {

class ICurrencyAccount {
public:
    virtual ~ICurrencyAccount() = default;
    virtual int Count() const = 0;
    // Stores `count` as one change; the model has checked it already.
    virtual void SetCount(int count) = 0;
    // Raised after every change of the count, whoever made it, and once per
    // SetCount, also when the count stays the same.
    virtual engine::Event<>& OnCountChanged() = 0;
};

}  // namespace QuillonCommon::UserProfile
