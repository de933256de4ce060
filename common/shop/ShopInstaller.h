#pragma once
// Binds the shop of the authored goods: the goods inventory, the shop, the
// unlock manager with its chain (reward first, then the wallet) and the
// rewarded-advertisement reward; grants the starter goods. Needs the profile
// (registered records) and the ads facade bound before it.
#include "common/shop/ShopGoodsSettings.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/di/Installer.h"

namespace QuillonCommon::Shop {

class ShopInstaller final : public engine::di::Installer {
public:
    explicit ShopInstaller(engine::AssetPtr<ShopGoodsSettings> settings)
        : settings_(std::move(settings)) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::AssetPtr<ShopGoodsSettings> settings_;
};

}  // namespace QuillonCommon::Shop
