/*
 * Binds the rate-us objects as singletons, with the Android popup flow behind IRateUs, and hands
 * their record to the save container.
 */
#include "common/rateus/RateUsInstaller.h"

#include <memory>

#include "common/rateus/IRateUs.h"
#include "common/rateus/RateUsData.h"
#include "common/rateus/RateUsService.h"
#include "common/save/DataContainer.h"
#include "engine/di/Container.h"

namespace QuillonCommon::RateUs {

void RateSettingsInstaller::InstallBindings(engine::di::Container& container) {
    // The container gets its own copy, so the bound config does not depend on how long the asset
    // lives.
    container.Bind<RateUsConfig>().FromInstance(std::make_shared<RateUsConfig>(*config_));
}

void RateUsInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<RateUsModel>().AsSingle();
    container.Bind<RateUsService>().AsSingle();
    container.Bind<RateUsPopupModel>().AsSingle();
    container.Bind<RateUsPopupView>().AsSingle();
    container.BindInterfacesAndSelfTo<RateUsPopupController>().AsSingle();
    container.Bind<IRateUs>().To<AndroidRateUs>().AsSingle();
    // Resolve runs during installation, so the save container must be bound before this installer
    // runs, not merely before the service is first used.
    container.Resolve<SaveSystem::DataContainer>().RegisterSaveable(std::make_unique<RateUsData>());
}

}  // namespace QuillonCommon::RateUs
