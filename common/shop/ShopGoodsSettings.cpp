/*
 * Hands the authored goods and descriptions to the shop and checks that the two lists agree. Goods
 * and Descriptions both go through Shared, which exposes the asset's own elements instead of
 * copies. Validate walks the goods first, gathering their ids, then checks the descriptions
 * against those ids, and last makes sure the default good was met.
 */
#include "common/shop/ShopGoodsSettings.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "common/profile/Currencies.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/FieldReader.h"

namespace QuillonCommon::Shop {

namespace {

// The currency a category is paid in: the price shown, the unlock chosen and
// the random reward pool all go by the category, the payment by the currency.
std::string_view CurrencyOf(SimpleShopGoods::Category category) {
    using UserProfile::Currencies;
    switch (category) {
        case SimpleShopGoods::Category::UnlockForCoins:
            return Currencies::COINS;
        case SimpleShopGoods::Category::UnlockAsReward:
            return Currencies::REWARD;
        case SimpleShopGoods::Category::UnlockWithKeys:
            return Currencies::KEYS;
    }
    // Reached by a value outside the three enumerators, such as 3 cast to Category.
    return {};
}

// Each pointer made here shares ownership of the settings asset but points at one element inside
// it, so holding a single good keeps the whole asset loaded. The items must therefore be a vector
// inside that same asset, and it must not be resized while such pointers exist.
template <class I, class T>
std::vector<std::shared_ptr<const I>> Shared(const engine::AssetPtr<ShopGoodsSettings>& settings,
                                             const std::vector<T>& items) {
    std::vector<std::shared_ptr<const I>> out;
    for (const T& item : items) out.push_back(std::shared_ptr<const I>(settings, &item));
    return out;
}

}  // namespace

std::vector<std::shared_ptr<const IShopInventoryItem>> ShopGoodsSettings::Goods(
    const engine::AssetPtr<ShopGoodsSettings>& settings) {
    return Shared<IShopInventoryItem>(settings, settings->goods);
}

std::vector<std::shared_ptr<const IShopItemDescription>> ShopGoodsSettings::Descriptions(
    const engine::AssetPtr<ShopGoodsSettings>& settings) {
    return Shared<IShopItemDescription>(settings, settings->descriptions);
}

void ShopGoodsSettings::Validate(engine::FieldReader& reader) const {
    std::set<std::string> ids;
    bool hasDefault = false;
    for (size_t i = 0; i < goods.size(); ++i) {
        const SimpleShopGoods& good = goods[i];
        auto field = reader.Field("goods");
        auto element = reader.Element(i);
        {
            auto at = reader.Field("_inventoryId");
            if (good._inventoryId.empty()) reader.Fail("a good needs an id");
            // An id enters the set on its first use; the second good with the same id fails the
            // insert and is reported.
            if (!ids.insert(good._inventoryId).second)
                reader.Fail("the id '" + good._inventoryId + "' is used twice");
        }
        {
            auto at = reader.Field("_currencyType");
            // The category decides which currency is right: a good in UnlockWithKeys must name
            // KEYS, because the unlock services look at the currency and not at the category.
            const std::string_view expected = CurrencyOf(good._category);
            if (good._currencyType != expected)
                reader.Fail("'" + good._currencyType + "' is not the currency of its category ('" +
                            std::string(expected) + "')");
        }
        const bool hasDescription =
            std::any_of(descriptions.begin(), descriptions.end(),
                        [&](const auto& d) { return d._inventoryId == good._inventoryId; });
        if (!hasDescription) {
            auto at = reader.Field("_inventoryId");
            reader.Fail("no description for '" + good._inventoryId + "'");
        }
        if (good._inventoryId == kDefaultGood) {
            hasDefault = true;
            auto at = reader.Field("_isLocked");
            if (good._isLocked) reader.Fail("every player starts with this good: it is not locked");
        }
    }
    // Needs the complete id set, so it follows the goods loop: a description for the last good
    // would otherwise look orphaned.
    for (size_t i = 0; i < descriptions.size(); ++i) {
        auto field = reader.Field("descriptions");
        auto element = reader.Element(i);
        const ShopItemDescription& d = descriptions[i];
        if (!ids.contains(d._inventoryId)) {
            auto at = reader.Field("_inventoryId");
            reader.Fail("no good with the id '" + d._inventoryId + "'");
        }
        for (const auto& [name, uri] :
             {std::pair<const char*, const std::string&>{"_iconUri", d._iconUri},
              {"_previewItemUri", d._previewItemUri}}) {
            auto at = reader.Field(name);
            if (uri.empty() || !engine::AssetLibrary::IsValidPath(uri))
                reader.Fail("'" + uri + "' is not a resource path");
        }
    }
    // Checked after the loop, since the default good may stand anywhere in the list.
    if (!hasDefault) {
        auto at = reader.Field("goods");
        reader.Fail(std::string("no good '") + kDefaultGood + "'");
    }
}

}  // namespace QuillonCommon::Shop
