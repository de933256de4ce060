/*
 * Checks when attribution agrees to start and what it then writes. The key and app id are set
 * first, and StartSdk must be given the same key again; a refused start leaves no callback object
 * name behind. Events sent before the start are dropped with a log line, and later ones go through
 * the outbox to a JSON lines file.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/analytics/attribution/Attribution.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kKey = "abcdefghij0123456789AB";

TEST(AttributionTest, ItStartsOnlyWithTheKeyItWasGivenAndAnAppId) {
    engine::Engine engine;
    testing_support::TempFolder data;
    // The other key is the same text with upper and lower case swapped, so a comparison that
    // ignores case would wrongly let it start.
    const struct {
        const char* what;
        std::string setKey, startKey, appId;
        bool started;
    } cases[] = {
        {"configured", kKey, kKey, "com.vardo.cuptoss", true},
        {"no key", "", "", "com.vardo.cuptoss", false},
        {"another key", kKey, "ABCDEFGHIJ0123456789ab", "com.vardo.cuptoss", false},
        {"no app id", kKey, kKey, "", false},
    };
    for (const auto& c : cases) {
        sdk::Attribution sdk(engine, data.path());
        sdk.SetDevKey(c.setKey);
        sdk.SetIsDebug(true);
        sdk.SetAppId(c.appId);
        engine::LogCapture log;
        sdk.StartSdk(c.startKey, "AttributionCallbacks");
        EXPECT_EQ(sdk.IsStarted(), c.started) << c.what;
        // Debug mode is on, yet the key must not appear in what StartSdk logs, whether it starts
        // or refuses.
        EXPECT_FALSE(log.Contains(kKey)) << c.what;
        EXPECT_EQ(sdk.CallbackObjectName(), c.started ? "AttributionCallbacks" : "") << c.what;
    }
}

TEST(AttributionTest, ItSendsNothingOfItsOwnAndRecordsOnlyEventsAfterTheStart) {
    engine::Engine engine;
    testing_support::TempFolder data;
    const auto file = data.path() / "Outbox" / "attribution.jsonl";
    {
        // The inner scope ends the SDK before the file is read, so the install event is written
        // without a flush.
        sdk::Attribution sdk(engine, data.path());
        {
            engine::LogCapture log;
            sdk.SendEvent("early", {});
            EXPECT_TRUE(log.Contains("event early dropped"));
        }
        sdk.SetDevKey(kKey);
        sdk.SetAppId("com.vardo.cuptoss");
        sdk.StartSdk(kKey, "AttributionCallbacks");
        engine.StepFrames(3, 0.5f);
        sdk.outbox().Flush();
        // Even 1.5 s of frames and a flush create no file: starting queues no event, and the early
        // one was not kept for later.
        EXPECT_FALSE(std::filesystem::exists(file));
        sdk.SendEvent("install", {{"source", std::string("store")}});
    }
    const auto lines = testing_support::ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "install");
}

}  // namespace
