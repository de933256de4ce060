/*
 * Installs the example bindings in a container and drives the analytics stub they provide, taking
 * the log as its only visible output. Repeated resolves must give the same analytics object and
 * the same geolocation manager. The log is compared as a whole, so an extra line from building,
 * resolving or shutting down fails the test too.
 */
#include "common/analytics/ExampleInstaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "services/geo/GeolocationManager.h"

TEST(ExampleInstallerTest, TheStubLogsWhatItIsGivenAndTheManagerIsShared) {
    std::vector<std::string> log;
    const engine::Log::Sink previous = engine::Log::SetSink(
        [&](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    {
        engine::Engine engine;
        engine::di::Container container;
        QuillonCommon::Geo::GeolocationSettings geo{.host = "http://127.0.0.1:1"};
        container.Bind<QuillonCommon::Geo::GeolocationSettings>().FromInstance(geo);
        container.Install<QuillonCommon::ExampleInstaller>();
        container.Build();
        auto& analytics = container.Resolve<QuillonCommon::Analytics::IAnalytics>();
        EXPECT_EQ(&analytics, &container.Resolve<QuillonCommon::Analytics::IAnalytics>());
        analytics.Init();
        // The stub has to accept null parameters; only the event's name reaches the log.
        analytics.Track("cross_promo_click", nullptr);
        analytics.OnApplicationPause(true);
        analytics.OnApplicationPause(false);
        EXPECT_EQ(&container.Resolve<QuillonCommon::Geo::GeolocationManager>(),
                  &container.Resolve<QuillonCommon::Geo::GeolocationManager>());
        engine.Shutdown();
    }
    // The sink is put back after the block has destroyed the container and the engine, so whatever
    // they log on their way out is still collected.
    engine::Log::SetSink(previous);
    EXPECT_EQ(log, (std::vector<std::string>{"Analytics init.", "Analytics track cross_promo_click",
                                             "Analytics application paused.",
                                             "Analytics application paused."}));
}
