/*
 * Checks the start of the social events SDK and what it lets through. Init reports completion in a
 * later frame, whether or not it succeeded, so callers have to ask IsInitialized. Before a
 * successful start, events are dropped with a log line; after it they reach the outbox, with an
 * optional value to sum.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/analytics/social/SocialAppEvents.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

namespace {

class SocialAppEventsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    testing_support::TempFolder data;
    std::filesystem::path File() const {
        return data.path() / "Outbox" / "social-app-events.jsonl";
    }
};

TEST_F(SocialAppEventsTest, InitCompletesInALaterFrameAndOnlyThenAreEventsTaken) {
    sdk::SocialAppEvents sdk(engine, data.path());
    int completions = 0;
    sdk.Init([&] { ++completions; });
    // Init must not call back from inside itself, so the count stays 0 until a frame is stepped.
    EXPECT_EQ(completions, 0);
    {
        engine::LogCapture log;
        sdk.LogAppEvent("early", std::nullopt, {});
        EXPECT_TRUE(log.Contains("event early dropped"));
    }
    engine.Step(0.02f);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(sdk.IsInitialized());
    sdk.ActivateApp();
    sdk.ActivateApp();
    // Repeated activations are counted one by one, not merged.
    EXPECT_EQ(sdk.Activations(), 2);
    sdk.LogAppEvent("session_start", std::nullopt, {{"session_id", 4}, {"first", true}});
    sdk.LogAppEvent("purchase", 2.5, {});
    sdk.outbox().Flush();
    const auto lines = testing_support::ReadJsonLines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "session_start");
    EXPECT_EQ(lines[0]["params"],
              nlohmann::ordered_json::parse(R"({"session_id":4,"first":true})"));
    // An event without a value leaves the key out altogether, rather than writing null or 0.
    EXPECT_FALSE(lines[0].contains("valueToSum"));
    EXPECT_EQ(lines[1]["valueToSum"], 2.5);
}

TEST_F(SocialAppEventsTest, AFailedStartLeavesItUninitialisedAndCompletesAllTheSame) {
    sdk::SocialAppEvents sdk(engine, data.path(), {.initSucceeds = false});
    int completions = 0;
    sdk.Init([&] { ++completions; });
    engine.Step(0.02f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sdk.IsInitialized());
    engine::LogCapture log;
    sdk.ActivateApp();
    sdk.LogAppEvent("lost", std::nullopt, {});
    // Without a successful start an activation is ignored, not counted for later.
    EXPECT_EQ(sdk.Activations(), 0);
    EXPECT_TRUE(log.Contains("event lost dropped"));
    sdk.outbox().Flush();
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SocialAppEventsTest, ACompletionThatOutlivesItsSdkIsDropped) {
    bool called = false;
    {
        sdk::SocialAppEvents sdk(engine, data.path());
        // The SDK is destroyed before any frame runs, so its completion is still pending and must
        // not fire in the step that follows.
        sdk.Init([&] { called = true; });
    }
    engine.Step(0.02f);
    EXPECT_FALSE(called);
}

}  // namespace
