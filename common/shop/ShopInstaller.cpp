#include "common/shop/ShopInstaller.h"

#include <memory>
#include <vector>

#include "common/profile/BaseUserProfileModel.h"
#include "common/shop/AdsRewardManager.h"
#include "common/shop/ShopUnlockServices.h"
#include "common/shop/SimpleGoodsInventory.h"
#include "common/shop/SimpleShop.h"
#include "common/shop/StarterGoods.h"
#include "common/shop/UnlockManager.h"
#include "engine/di/Container.h"

namespace QuillonCommon::Shop {

namespace {

// The authored goods and descriptions, sharing the settings asset's lifetime.
template <class I, class T>
std::vector<std::shared_ptr<const I>> Shared(const engine::AssetPtr<ShopGoodsSettings>& settings,
                                             const std::vector<T>& items) {
    std::vector<std::shared_ptr<const I>> out;
    for (const T& item : items) out.push_back(std::shared_ptr<const I>(settings, &item));
    return out;
}

}  // namespace

void ShopInstaller::InstallBindings(engine::di::Container& container) {
    using UserProfile::BaseUserProfileModel;
    const auto goods = Shared<IShopInventoryItem>(settings_, settings_->goods);
    const auto descriptions = Shared<IShopItemDescription>(settings_, settings_->descriptions);

    GrantStarterGoods(container.Resolve<BaseUserProfileModel>(), goods);

    container.Bind<IRewardManager>().To<AdsRewardManager>().AsSingle();
    container.Bind<UnlockWithRewardService>().AsSingle();
    container.Bind<UnlockWithSpendableService>().AsSingle();
    container.Bind<IUnlockManager>()
        .FromMethod([](engine::di::Container& c) {
            return std::make_unique<UnlockManager>(
                c.Resolve<BaseUserProfileModel>(),
                std::vector<IUnlockService*>{&c.Resolve<UnlockWithRewardService>(),
                                             &c.Resolve<UnlockWithSpendableService>()});
        })
        .AsSingle();
    container.Bind<IGoodsInventory>()
        .FromMethod([goods](engine::di::Container& c) {
            return std::make_unique<SimpleGoodsInventory>(c.Resolve<BaseUserProfileModel>(), goods);
        })
        .AsSingle();
    container.Bind<IShop>()
        .FromMethod([descriptions](engine::di::Container& c) {
            return std::make_unique<SimpleShop>(c.Resolve<IGoodsInventory>(),
                                                c.Resolve<IUnlockManager>(), descriptions);
        })
        .AsSingle();
}

}  // namespace QuillonCommon::Shop
