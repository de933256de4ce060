/*
 * Lets code that asks for the analytics interface run without a backend: the installer maps it to
 * a stub whose methods write one log line each and pass nothing on.
 */
#include "common/analytics/ExampleInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "services/geo/GeolocationManager.h"

namespace QuillonCommon {

void ExampleInstaller::AnalyticsStub::Init() {
    engine::Log::Info("Analytics init.");
}

// The parameters are dropped; just the event name reaches the log.
void ExampleInstaller::AnalyticsStub::Track(
    std::string_view eventName, const Integration::Scripts::Analytics::SharedParameters&) {
    engine::Log::Info("Analytics track {}", eventName);
}

void ExampleInstaller::AnalyticsStub::OnApplicationPause(bool) {
    engine::Log::Info("Analytics application paused.");
}

void ExampleInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<Analytics::IAnalytics>().To<AnalyticsStub>().AsSingle();
    container.Bind<Geo::GeolocationManager>().AsSingle();
}

}  // namespace QuillonCommon
