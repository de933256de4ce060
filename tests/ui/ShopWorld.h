/*
 * Builds a working shop: settings and ball skins are loaded through the caller's asset library,
 * then a save container, profile, unlock services, manager and inventory are stacked under one
 * shop. Members are built in declaration order, and later ones hold references to earlier ones, so
 * the order must stay. Starter goods are granted in the constructor body. An unlock by reward
 * waits in HeldReward until the test runs the stored callback.
 */
#pragma once
// The authored goods and ball skins in a real shop over a fresh profile,
// with a reward the test grants by hand, for the shop window's tests.
#include <functional>
#include <memory>
#include <vector>

#include "app/GameAssets.h"
#include "common/profile/BaseUserProfileModel.h"
#include "common/profile/UserData.h"
#include "common/profile/UserInventory.h"
#include "common/save/DataContainer.h"
#include "common/shop/IRewardManager.h"
#include "common/shop/ShopGoodsSettings.h"
#include "common/shop/ShopUnlockServices.h"
#include "common/shop/SimpleGoodsInventory.h"
#include "common/shop/SimpleShop.h"
#include "common/shop/StarterGoods.h"
#include "common/shop/UnlockManager.h"
#include "engine/assets/AssetLibrary.h"
#include "gameplay/throwing/BallSkins.h"
#include "tests/support/TempFolder.h"

namespace uitest {

class HeldReward final : public QuillonCommon::Shop::IRewardManager {
public:
    // Callbacks in request order: calling pending[0](true) grants the first request, false refuses
    // it. Nothing here removes an entry once called, so a second request lands at index 1.
    std::vector<std::function<void(bool)>> pending;
    bool IsRewardAvailable() const override { return true; }
    void GetReward(std::function<void(bool)> callback) override {
        pending.push_back(std::move(callback));
    }
};

struct ShopWorld {
    // `assets` is pointed at the repository's content.
    explicit ShopWorld(engine::AssetLibrary& assets)
        : settings([&assets] {
              // Root and component types have to be set before the Load below. Doing it inside
              // this initializer also covers skins, the next member, which loads from the same
              // library.
              assets.SetRoot(app::GameAssets::DefaultRoot());
              app::GameAssets::RegisterComponents(assets.Components());
              return assets.Load<QuillonCommon::Shop::ShopGoodsSettings>(
                  QuillonCommon::Shop::ShopGoodsSettings::kResourcePath);
          }()),
          skins(assets.Load<Gameplay::BallSkins>(Gameplay::BallSkins::kResourcePath)) {
        // Both saveables are registered before the grant below, which works on the profile built
        // over this container.
        save.RegisterSaveable(std::make_unique<QuillonCommon::UserProfile::UserInventory>())
            .RegisterSaveable(std::make_unique<QuillonCommon::UserProfile::UserData>());
        QuillonCommon::Shop::GrantStarterGoods(profile, goods);
    }

    engine::AssetPtr<QuillonCommon::Shop::ShopGoodsSettings> settings;
    engine::AssetPtr<Gameplay::BallSkins> skins;
    std::vector<std::shared_ptr<const QuillonCommon::Shop::IShopInventoryItem>> goods =
        QuillonCommon::Shop::ShopGoodsSettings::Goods(settings);
    // Declared ahead of save so that the folder is destroyed after the container using its path.
    testing_support::TempFolder dir;
    QuillonCommon::SaveSystem::DataContainer save{dir.path()};
    QuillonCommon::UserProfile::BaseUserProfileModel profile{save};
    HeldReward reward;
    QuillonCommon::Shop::UnlockWithRewardService rewardService{profile, reward};
    QuillonCommon::Shop::UnlockWithSpendableService walletService{profile};
    QuillonCommon::Shop::UnlockManager unlocks{profile, {&rewardService, &walletService}};
    QuillonCommon::Shop::SimpleGoodsInventory inventory{profile, goods};
    QuillonCommon::Shop::SimpleShop shop{
        inventory, unlocks, QuillonCommon::Shop::ShopGoodsSettings::Descriptions(settings)};
};

}  // namespace uitest
