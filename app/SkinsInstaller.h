#pragma once
// The ball skins the shop sells, project-wide: the shop of the authored goods
// (starter goods granted), the skins' materials and the wardrobe that dresses
// every new ball in the player's current item. Needs the profile and the ads
// facade bound before it.
#include "common/shop/ShopGoodsSettings.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/di/Installer.h"
#include "gameplay/throwing/BallSkins.h"

namespace Installers {

class SkinsInstaller final : public engine::di::Installer {
public:
    SkinsInstaller(engine::AssetPtr<QuillonCommon::Shop::ShopGoodsSettings> goods,
                   engine::AssetPtr<Gameplay::BallSkins> skins)
        : goods_(std::move(goods)), skins_(std::move(skins)) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::AssetPtr<QuillonCommon::Shop::ShopGoodsSettings> goods_;
    engine::AssetPtr<Gameplay::BallSkins> skins_;
};

}  // namespace Installers
