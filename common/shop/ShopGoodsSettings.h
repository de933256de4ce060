#pragma once
// The authored goods of the shop and their display data (Settings/ShopGoods).
// Checked when read: ids present and distinct, each good's currency the one
// its category is paid in, a description for every good, and the good every
// player starts with ("default_skin") configured as unlocked.
#include <memory>
#include <string>
#include <vector>

#include "common/shop/IShopItemDescription.h"
#include "common/shop/SimpleShopGoods.h"
#include "engine/assets/FieldSet.h"

namespace QuillonCommon::Shop {

class ShopItemDescription final : public IShopItemDescription {
public:
    std::string _inventoryId;
    std::string _iconUri;
    std::string _previewItemUri;

    std::string InventoryId() const override { return _inventoryId; }
    std::string IconUri() const override { return _iconUri; }
    std::string PreviewItemUri() const override { return _previewItemUri; }

    static void Fields(engine::FieldSet<ShopItemDescription>& f) {
        f.Add("_inventoryId", &ShopItemDescription::_inventoryId)
            .Add("_iconUri", &ShopItemDescription::_iconUri)
            .Add("_previewItemUri", &ShopItemDescription::_previewItemUri);
    }
};

struct ShopGoodsSettings {
    static constexpr const char* kResourcePath = "Settings/ShopGoods";
    static constexpr const char* kDefaultGood = "default_skin";

    std::vector<SimpleShopGoods> goods;
    std::vector<ShopItemDescription> descriptions;

    // The authored goods and descriptions as the shop takes them, sharing the asset's lifetime.
    static std::vector<std::shared_ptr<const IShopInventoryItem>> Goods(
        const engine::AssetPtr<ShopGoodsSettings>& settings);
    static std::vector<std::shared_ptr<const IShopItemDescription>> Descriptions(
        const engine::AssetPtr<ShopGoodsSettings>& settings);

    static void Fields(engine::FieldSet<ShopGoodsSettings>& f) {
        f.Add("goods", &ShopGoodsSettings::goods)
            .Add("descriptions", &ShopGoodsSettings::descriptions);
    }
    void Validate(engine::FieldReader& reader) const;
};

}  // namespace QuillonCommon::Shop
