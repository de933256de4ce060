/*
 * Checks the dependency check that stands between the SDK and its events. The check runs on a
 * thread of its own, but its result is handed over on the main thread while a frame is stepped, so
 * the tests must step the engine to receive it. Until a check has reported Available, events are
 * dropped with a log line; afterwards they go to the outbox. Destroying the SDK cancels a running
 * check and discards a result still waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/analytics/primary/PrimaryAnalytics.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

namespace {

using sdk::DependencyStatus;
using sdk::PrimaryAnalytics;

class PrimaryAnalyticsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    testing_support::TempFolder data;

    // Steps frames until `done` holds; the check itself runs on its own thread.
    template <class Done>
    bool StepUntil(Done done) {
        // Gives up after 5000 rounds, at least 5 s of real time, so a lost result fails the test
        // instead of hanging it.
        for (int i = 0; i < 5000 && !done(); ++i) {
            engine.Step(0.01f);
            // Engine time is simulated and passes instantly; the sleep gives the checking thread
            // real time to finish.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

TEST_F(PrimaryAnalyticsTest, TheCheckResultArrivesOnTheMainThreadInAFrame) {
    // Every result is delivered to the callback, but Available alone makes the SDK ready.
    const struct {
        DependencyStatus result;
        bool ready;
    } cases[] = {{DependencyStatus::Available, true},
                 {DependencyStatus::Missing, false},
                 {DependencyStatus::UpdateRequired, false}};
    for (const auto& c : cases) {
        PrimaryAnalytics sdk(
            engine, data.path(),
            {.checkDuration = std::chrono::milliseconds(5), .checkResult = c.result});
        std::optional<DependencyStatus> status;
        std::thread::id thread;
        sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            status = s;
            thread = std::this_thread::get_id();
        });
        // However soon the check ends, its result waits for a frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The 5 ms check has had 20 ms to finish, so an empty status here shows that delivery
        // waits for a step.
        EXPECT_FALSE(status.has_value());
        EXPECT_FALSE(sdk.IsReady());
        ASSERT_TRUE(StepUntil([&] { return status.has_value(); }));
        EXPECT_EQ(*status, c.result);
        // The callback recorded the thread it ran on, which must be the test's own, the one
        // stepping the engine.
        EXPECT_EQ(thread, std::this_thread::get_id());
        EXPECT_EQ(sdk.IsReady(), c.ready) << sdk::DependencyStatusName(c.result);
    }
}

TEST_F(PrimaryAnalyticsTest, EventsAreTakenOnlyOnceTheDependenciesAreAvailable) {
    PrimaryAnalytics sdk(engine, data.path(), {.checkDuration = std::chrono::milliseconds(0)});
    {
        engine::LogCapture log;
        sdk.LogEvent("early", {});
        EXPECT_TRUE(log.Contains("event early dropped"));
    }
    bool done = false;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    sdk.LogEvent(
        "session_start",
        {{"session_id", int64_t{5}}, {"secs", 1.5}, {"placement", std::string("end_screen")}});
    sdk.outbox().Flush();
    const auto lines =
        testing_support::ReadJsonLines(data.path() / "Outbox" / "primary-analytics.jsonl");
    // One line, not two: the early event was dropped for good, not queued until the check was
    // done.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "session_start");
    EXPECT_EQ(lines[0]["params"], nlohmann::ordered_json::parse(
                                      R"({"session_id":5,"secs":1.5,"placement":"end_screen"})"));
}

TEST_F(PrimaryAnalyticsTest, ACheckThatOutlivesItsSdkIsStoppedAndItsResultDropped) {
    // Declared outside both scopes because the callbacks hold a reference to it and a late call
    // must still find it alive.
    bool called = false;
    {
        PrimaryAnalytics slow(engine, data.path(), {.checkDuration = std::chrono::hours(1)});
        slow.CheckAndFixDependenciesAsync([&](DependencyStatus) { called = true; });
    }  // returns at once: the hour-long check is told to stop
    {
        // The opposite case: this check has ended within the 20 ms, but no frame has been stepped,
        // so its result is still waiting when the SDK goes.
        PrimaryAnalytics quick(engine, data.path(),
                               {.checkDuration = std::chrono::milliseconds(0)});
        quick.CheckAndFixDependenciesAsync([&](DependencyStatus) { called = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Frames after both SDKs are gone would deliver any result left behind in the engine.
    engine.StepFrames(3, 0.01f);
    EXPECT_FALSE(called);
}

TEST(DependencyStatusTest, EachStatusHasItsName) {
    EXPECT_EQ(sdk::DependencyStatusName(DependencyStatus::Available), "Available");
    EXPECT_EQ(sdk::DependencyStatusName(DependencyStatus::Missing), "Missing");
    EXPECT_EQ(sdk::DependencyStatusName(DependencyStatus::Disabled), "Disabled");
    EXPECT_EQ(sdk::DependencyStatusName(DependencyStatus::UpdateRequired), "UpdateRequired");
}

}  // namespace
