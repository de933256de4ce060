// Cost of one analytics event with three parameters handed to all four
// analytics stand-ins, as one tracked event reaches every network: the
// outbox lines are buffered; the writes are paid apart, as the frame loop
// pays them at most once a second.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "sdk/analytics/attribution/Attribution.h"
#include "sdk/analytics/primary/PrimaryAnalytics.h"
#include "sdk/analytics/secondary/SecondaryAnalytics.h"
#include "sdk/analytics/social/SocialAppEvents.h"

namespace {

void BM_TrackOneEventFourNetworks(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "cuptoss-bench-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so from here on `folder` holds the real, unique
    // name.
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::Engine engine;
        sdk::PrimaryAnalytics primary(engine, folder,
                                      {.checkDuration = std::chrono::milliseconds(0)});
        sdk::SecondaryAnalytics secondary(engine, folder);
        sdk::SocialAppEvents social(engine, folder);
        sdk::Attribution attribution(engine, folder);
        primary.CheckAndFixDependenciesAsync(nullptr);
        social.Init(nullptr);
        attribution.SetDevKey("abcdefghij0123456789AB");
        attribution.SetAppId("com.vardo.cuptoss");
        attribution.StartSdk("abcdefghij0123456789AB", "AttributionCallbacks");
        // Ends as soon as both are ready. Otherwise it gives up after 5,000 rounds of at least a
        // millisecond each, so about five seconds or more.
        for (int i = 0; i < 5000 && !(primary.IsReady() && social.IsInitialized()); ++i) {
            engine.Step(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!primary.IsReady() || !social.IsInitialized()) {
            state.SkipWithError("the stand-ins did not start");
            return;
        }

        const sdk::EventParams params = {{"event_timestamp", int64_t{1767225600123}},
                                         {"session_id", int32_t{12}},
                                         {"secs_in_game", int32_t{95}}};
        // PrimaryAnalytics takes its own parameter type, here with 64-bit integers throughout,
        // while the other three share `params`. Both lists are built outside the loop to keep that
        // cost out of the figure.
        const std::vector<sdk::PrimaryAnalytics::Parameter> primaryParams = {
            {"event_timestamp", int64_t{1767225600123}},
            {"session_id", int64_t{12}},
            {"secs_in_game", int64_t{95}}};
        int64_t events = 0;
        for (auto _ : state) {
            primary.LogEvent("session_start", primaryParams);
            secondary.ReportEvent("session_start", params);
            social.LogAppEvent("session_start", std::nullopt, params);
            attribution.SendEvent("session_start", params);
            // The count rises before the test, so the first flush follows event 1,024. A run of
            // 2,500 events flushes twice and leaves 452 unflushed by the loop.
            if (++events % 1024 == 0) {
                state.PauseTiming();
                primary.outbox().Flush();
                secondary.outbox().Flush();
                social.outbox().Flush();
                attribution.outbox().Flush();
                state.ResumeTiming();
            }
        }
        state.SetItemsProcessed(events);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TrackOneEventFourNetworks);

}  // namespace

BENCHMARK_MAIN();
