/*
 * Checks that secondary analytics passes events to its outbox with their names, order and typed
 * parameters intact, and that it takes them straight after construction, with no start or check
 * first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "sdk/analytics/secondary/SecondaryAnalytics.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(SecondaryAnalyticsTest, AReportedEventReachesItsOutboxWithEveryParameterType) {
    engine::Engine engine;
    testing_support::TempFolder data;
    {
        // The scope matters: nothing is flushed, so the lines reach the file when the SDK is
        // destroyed.
        sdk::SecondaryAnalytics sdk(engine, data.path());
        sdk.ReportEvent("level_done", {{"won", true}, {"level", 3}, {"name", std::string("L3")}});
        sdk.ReportEvent("session_end", {});
    }
    const auto lines =
        testing_support::ReadJsonLines(data.path() / "Outbox" / "secondary-analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "level_done");
    EXPECT_EQ(lines[0]["params"],
              nlohmann::ordered_json::parse(R"({"won":true,"level":3,"name":"L3"})"));
    EXPECT_EQ(lines[1]["event"], "session_end");
}

}  // namespace
