/*
 * Wires the shop together in a container. The authored lists are read and the starter goods
 * granted at once, while the unlock manager, inventory and shop are given as factory methods that
 * resolve their parts from the container.
 */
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

void ShopInstaller::InstallBindings(engine::di::Container& container) {
    using UserProfile::BaseUserProfileModel;
    const auto goods = ShopGoodsSettings::Goods(settings_);
    const auto descriptions = ShopGoodsSettings::Descriptions(settings_);

    // Uses the profile during installation, so the profile model must already be resolvable here.
    GrantStarterGoods(container.Resolve<BaseUserProfileModel>(), goods);

    container.Bind<IRewardManager>().To<AdsRewardManager>().AsSingle();
    container.Bind<UnlockWithRewardService>().AsSingle();
    container.Bind<UnlockWithSpendableService>().AsSingle();
    container.Bind<IUnlockManager>()
        .FromMethod([](engine::di::Container& c) {
            // The order is the order of asking: a coin good is declined by the reward service,
            // whose Unlock returns false, and then reaches the wallet service.
            return std::make_unique<UnlockManager>(
                c.Resolve<BaseUserProfileModel>(),
                std::vector<IUnlockService*>{&c.Resolve<UnlockWithRewardService>(),
                                             &c.Resolve<UnlockWithSpendableService>()});
        })
        .AsSingle();
    container.Bind<IGoodsInventory>()
        .FromMethod([goods](engine::di::Container& c) {
            // The list is captured by value because the factory can outlive this call.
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
