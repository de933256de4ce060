#pragma once
// Unlocks a good by spending its cost in its own currency from the wallet;
// a refused spend (the balance would fall below zero) grants nothing and is
// reported as false. Takes the goods whose cost is a T: declared for int, it
// takes every good, so in a chain it goes after the services for particular kinds.
#include <memory>
#include <type_traits>

#include "common/shop/BaseUnlockService.h"
#include "engine/core/Log.h"

namespace QuillonCommon::Shop {

template <class T>
class BaseUnlockWithSpendableService : public BaseUnlockService {
public:
    using BaseUnlockService::BaseUnlockService;

    bool Unlock(std::shared_ptr<const IGood> item, UnlockCallback callback) override {
        using Cost = decltype(std::declval<const IGood&>().Cost());
        if (!item || !std::is_same_v<T, Cost>) return false;
        const bool paid = UserProfileModel().TryUpdateWallet(item->CurrencyType(), -item->Cost());
        if (paid)
            UnlockInternal(*item);
        else
            engine::Log::Info("Not enough {} for {}", item->CurrencyType(), item->InventoryId());
        if (callback) callback(paid);
        return true;
    }
};

}  // namespace QuillonCommon::Shop
