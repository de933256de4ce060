/*
 * Binds the analytics, geolocation and common services into one container, passing on the engine,
 * data folder and settings given at construction.
 */
#include "app/ServicesInstaller.h"

#include <memory>

#include "app/CommonAnalyticsAdapter.h"
#include "app/GeoRequestStarter.h"
#include "common/CommonInstaller.h"
#include "engine/di/Container.h"
#include "services/analytics/AnalyticsInstaller.h"

namespace Installers {

void ServicesInstaller::InstallBindings(engine::di::Container& container) {
    // The lambda holds its own copy of the settings, so it does not depend on this installer
    // staying alive.
    container.Bind<QuillonCommon::Geo::GeolocationSettings>().FromMethod(
        [geo = geo_] { return std::make_unique<QuillonCommon::Geo::GeolocationSettings>(geo); });
    container.Install<Integration::Scripts::Analytics::AnalyticsSdkInstaller>(engine_, dataFolder_,
                                                                              sdks_);
    container.Install<Integration::Scripts::Analytics::AnalyticsInstaller>();
    container.Bind<QuillonCommon::Analytics::IAnalytics>()
        .To<Integration::Scripts::Analytics::CommonAnalyticsAdapter>()
        .AsSingle();
    // NonLazy creates the starter without waiting for something to ask for it.
    container.BindInterfacesTo<Core::Controllers::GeoRequestStarter>().AsSingle().NonLazy();
    container.Install<QuillonCommon::CommonInstaller>();
}

}  // namespace Installers
