// Cost of AnalyticsService.Track of one event with three parameters of its
// own through all four networks, as the program composes them (the common
// parameters read from the session record, every SDK ready): the outbox
// lines are buffered; the writes are paid apart, as the frame loop pays them
// at most once a second.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/MonoEventsBroadcaster.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "sdk/analytics/attribution/Attribution.h"
#include "sdk/analytics/primary/PrimaryAnalytics.h"
#include "sdk/analytics/secondary/SecondaryAnalytics.h"
#include "sdk/analytics/social/SocialAppEvents.h"
#include "services/analytics/AnalyticsInstaller.h"
#include "services/analytics/AnalyticsSdkInstaller.h"
#include "services/analytics/EventBuffer.h"
#include "services/analytics/EventFlusher.h"
#include "services/analytics/IAnalyticsService.h"
#include "services/geo/GeolocationSettings.h"

namespace {

using namespace Integration::Scripts::Analytics;

// Writes out what each of the four networks has buffered. Called only where the time is not
// measured: in the paused stretch of the loop and after its end.
void FlushOutboxes(engine::di::Container& c) {
    c.Resolve<sdk::PrimaryAnalytics>().outbox().Flush();
    c.Resolve<sdk::SecondaryAnalytics>().outbox().Flush();
    c.Resolve<sdk::SocialAppEvents>().outbox().Flush();
    c.Resolve<sdk::Attribution>().outbox().Flush();
}

void BM_AnalyticsServiceTrackThreeParameters(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "cuptoss-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the writable buffer, and folder
    // then holds the real name used below.
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        // The engine and the container live in this inner block so that both are gone before the
        // folder is removed. The container is declared second and therefore destroyed first, while
        // the engine and its scene still exist.
        engine::Engine engine;
        engine::di::Container c(nullptr, &engine.scenes().CreateScene("Project"));
        AnalyticsSdkSettings sdks;
        sdks.primary.checkDuration = {};
        // The host is this machine itself, so a geolocation request would not go out to the
        // network and bring its delays into the run.
        QuillonCommon::Geo::GeolocationSettings geo{.host = "http://127.0.0.1:1"};
        c.Install<QuillonCommon::SaveSystem::SaveSystemInstaller>(folder);
        c.Install<AnalyticsSdkInstaller>(engine, folder, sdks);
        c.Bind<Core::MonoEventsBroadcaster>().FromNewComponentOnNewGameObject();
        c.Bind<QuillonCommon::Geo::GeolocationSettings>().FromInstance(geo);
        c.Bind<EventFlusher>().AsTransient();
        c.Bind<EventBuffer>().AsTransient();
        c.Install<AnalyticsInstaller>();
        c.Build();
        IAnalyticsService& analytics = c.Resolve<IAnalyticsService>();
        analytics.Init();
        auto& primary = c.Resolve<sdk::PrimaryAnalytics>();
        auto& social = c.Resolve<sdk::SocialAppEvents>();
        // Startup needs both clocks: the step moves engine time by 10 ms, and the sleep lets at
        // least 1 ms of real time pass. The limit of 5000 rounds is 50 seconds of engine time,
        // after which the benchmark gives up instead of hanging.
        for (int i = 0; i < 5000 && !(primary.IsReady() && social.IsInitialized()); ++i) {
            engine.Step(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!primary.IsReady() || !social.IsInitialized()) {
            state.SkipWithError("the stand-ins did not start");
            return;
        }

        int64_t events = 0;
        for (auto _ : state) {
            // An integer, a string and a double, so three value types are covered. They are built
            // inside the loop, so making them is part of the measured cost.
            analytics.Track("level_complete",
                            EventParameters::Make({{"level", int32_t{12}},
                                                   {"placement", std::string("end_screen")},
                                                   {"seconds", 41.5}}));
            // Keeps the buffers from growing with the length of the run. With 3000 iterations the
            // flushes come at 1024 and 2048 events, and the last 952 are left for the flush after
            // the loop.
            if (++events % 1024 == 0) {
                state.PauseTiming();
                FlushOutboxes(c);
                state.ResumeTiming();
            }
        }
        state.SetItemsProcessed(events);
        FlushOutboxes(c);
        // Disposed while the engine is still running, so the container's objects can end before
        // the engine shuts down.
        c.Dispose();
        engine.Shutdown();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsServiceTrackThreeParameters);

}  // namespace

BENCHMARK_MAIN();
