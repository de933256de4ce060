/*
 * Registers one factory for each analytics SDK. All four get the engine and the same data folder;
 * the primary and social ones also take their settings.
 */
#include "services/analytics/AnalyticsSdkInstaller.h"

#include <memory>

#include "engine/di/Container.h"
#include "sdk/analytics/attribution/Attribution.h"
#include "sdk/analytics/secondary/SecondaryAnalytics.h"

namespace Integration::Scripts::Analytics {

void AnalyticsSdkInstaller::InstallBindings(engine::di::Container& container) {
    // By value: the SDKs are made on first request, perhaps after this installer is gone.
    engine::Engine* engine = &engine_;
    // Local copies matter: naming dataFolder_ or settings_ inside a [=] lambda would capture
    // `this` instead of the value. The engine is copied only as a pointer, so it must still exist
    // when a factory runs.
    const std::filesystem::path folder = dataFolder_;
    const AnalyticsSdkSettings settings = settings_;
    container.Bind<sdk::PrimaryAnalytics>().FromMethod(
        [=] { return std::make_unique<sdk::PrimaryAnalytics>(*engine, folder, settings.primary); });
    container.Bind<sdk::SecondaryAnalytics>().FromMethod(
        [=] { return std::make_unique<sdk::SecondaryAnalytics>(*engine, folder); });
    container.Bind<sdk::SocialAppEvents>().FromMethod(
        [=] { return std::make_unique<sdk::SocialAppEvents>(*engine, folder, settings.social); });
    container.Bind<sdk::Attribution>().FromMethod(
        [=] { return std::make_unique<sdk::Attribution>(*engine, folder); });
}

}  // namespace Integration::Scripts::Analytics
