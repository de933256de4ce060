#include "app/SkinsInstaller.h"

#include <memory>

#include "app/ProfileCurrentSkin.h"
#include "common/shop/ShopInstaller.h"
#include "engine/di/Container.h"
#include "gameplay/throwing/BallWardrobe.h"

namespace Installers {

void SkinsInstaller::InstallBindings(engine::di::Container& container) {
    container.Install<QuillonCommon::Shop::ShopInstaller>(goods_);
    // A copy sharing the asset's materials, as every ball in a skin shares one.
    container.Bind<Gameplay::BallSkins>().FromInstance(
        std::make_shared<Gameplay::BallSkins>(*skins_));
    container.Bind<Gameplay::ICurrentSkin>().To<Core::Controllers::ProfileCurrentSkin>().AsSingle();
    container.Bind<Gameplay::BallWardrobe>().AsSingle();
}

}  // namespace Installers
