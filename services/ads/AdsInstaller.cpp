/*
 * Binds the advertising chain from the mediation object up to the facade, passing on the settings
 * the installer was built with.
 */
#include "services/ads/AdsInstaller.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "services/ads/AdsAvailableService.h"
#include "services/ads/AdsService.h"
#include "services/ads/IronSourceAdsAdapter.h"

namespace Integration::Scripts::Ads {

void AdsInstaller::InstallBindings(engine::di::Container& container) {
    // Transient: the one adapter owns the one SDK it is given.
    container.Bind<sdk::AdMediation>()
        .FromMethod([mediation = mediation_] {
            // The engine is looked up when the object is made, not when the binding is declared;
            // mediation is a copy, so the installer need not outlive it.
            return std::make_unique<sdk::AdMediation>(engine::Engine::Current(), mediation);
        })
        .AsTransient();
    container.Bind<IAdsAdapter>().To<IronSourceAdsAdapter>().AsSingle().WithArguments(
        settings_.ironSourceIosKey, settings_.ironSourceAndroidKey);
    container.Bind<AdsAvailableService>().AsSingle();
    // Binding the interfaces too exposes the service as IInitializable, through which its
    // Initialize starts the adapter.
    container.BindInterfacesAndSelfTo<AdsService>().AsSingle().NonLazy();
}

}  // namespace Integration::Scripts::Ads
