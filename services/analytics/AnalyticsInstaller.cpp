/*
 * Fills the container with the analytics objects and hands over the session record. The bindings
 * only describe how to make an object, but the last statement resolves the save container at once,
 * so that container must be bound before this installer runs. The common parameters are read from
 * the record, so it has to be registered before the first event is tracked.
 */
#include "services/analytics/AnalyticsInstaller.h"

#include <memory>

#include "common/save/DataContainer.h"
#include "engine/di/Container.h"
#include "services/analytics/AnalyticsData.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/AppMetricaAnalyticsNetwork.h"
#include "services/analytics/AppsFlyerAnalyticsNetwork.h"
#include "services/analytics/CommonParametersProvider.h"
#include "services/analytics/FacebookAnalyticsNetwork.h"
#include "services/analytics/FirebaseAnalyticsNetwork.h"
#include "services/analytics/FirebaseService.h"
#include "services/analytics/GameAnalytics.h"
#include "services/geo/GeolocationManager.h"

namespace Integration::Scripts::Analytics {

void AnalyticsInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<FirebaseService>().AsTransient();
    container.Bind<QuillonCommon::Geo::GeolocationManager>().AsSingle();
    container.Bind<CommonParametersProvider>().AsSingle();
    container.Bind<IAnalyticsService>().To<AnalyticsService>().AsSingle();
    container.Bind<GameAnalytics>().AsSingle();
    // Every network but the service itself, in the order the service sends to them.
    container.Bind<IAnalyticsNetwork>().To<FirebaseAnalyticsNetwork>().AsSingle();
    // Moving one of these lines changes the sending order, and with it which networks miss an
    // event when an earlier one throws.
    container.Bind<IAnalyticsNetwork>().To<AppMetricaAnalyticsNetwork>().AsSingle();
    container.Bind<IAnalyticsNetwork>().To<FacebookAnalyticsNetwork>().AsSingle();
    container.Bind<IAnalyticsNetwork>().To<AppsFlyerAnalyticsNetwork>().AsSingle();
    container.Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
        std::make_unique<AnalyticsData>());
}

}  // namespace Integration::Scripts::Analytics
