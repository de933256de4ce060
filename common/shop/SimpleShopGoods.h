/*
 * Describes a configured good as plain fields, the list of those fields for the asset reader, and
 * the text names of its categories.
 */
#pragma once
// One configured good, authored in the goods list (ShopGoodsSettings).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "common/shop/IShopInventoryItem.h"
#include "engine/assets/FieldSet.h"

namespace QuillonCommon::Shop {

class SimpleShopGoods final : public IShopInventoryItem {
public:
    // The numbers leave this class through CategoryId and are compared as ints, for example when
    // ShopSelection collects reward goods. A new category also needs a case in CurrencyOf and a
    // row in kNames.
    enum class Category : int32_t { UnlockForCoins = 0, UnlockAsReward = 1, UnlockWithKeys = 2 };

    std::string _inventoryId;
    Category _category = Category::UnlockForCoins;
    int _cost = 0;
    // The goods inventory ignores this and asks the profile instead; Validate requires it to be
    // false for the default good.
    bool _isLocked = true;
    std::string _currencyType;

    std::string InventoryId() const override { return _inventoryId; }
    int CategoryId() const override { return static_cast<int>(_category); }
    int Cost() const override { return _cost; }
    std::string CurrencyType() const override { return _currencyType; }
    bool IsLocked() const override { return _isLocked; }

    static void Fields(engine::FieldSet<SimpleShopGoods>& f) {
        // The cost may not be negative because the wallet is charged with its negation: a cost of
        // -50 would add 50. The upper bound is the largest 32-bit int, which can still be negated.
        f.Add("_inventoryId", &SimpleShopGoods::_inventoryId)
            .Add("_category", &SimpleShopGoods::_category)
            .Add("_cost", &SimpleShopGoods::_cost, engine::ValueRange{0, 2147483647.0})
            .Add("_isLocked", &SimpleShopGoods::_isLocked)
            .Add("_currencyType", &SimpleShopGoods::_currencyType);
    }
};

}  // namespace QuillonCommon::Shop

template <>
struct engine::EnumNames<QuillonCommon::Shop::SimpleShopGoods::Category> {
    using Category = QuillonCommon::Shop::SimpleShopGoods::Category;
    static constexpr std::pair<Category, std::string_view> kNames[] = {
        {Category::UnlockForCoins, "UnlockForCoins"},
        {Category::UnlockAsReward, "UnlockAsReward"},
        {Category::UnlockWithKeys, "UnlockWithKeys"}};
};
