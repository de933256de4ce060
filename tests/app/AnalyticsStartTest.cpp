// The sessions and their saving as a player's starts meet them: the built
// program on a data folder of its own, its outboxes and its session record.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

using nlohmann::ordered_json;
using testing_support::ReadJsonLines;
using testing_support::ReadText;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempFolder;
using testing_support::WriteText;

namespace {

// The cast drops the fraction, so a time read before a run is a lower bound for the times that run
// records.
int64_t NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

class AnalyticsStartTest : public testing::Test {
protected:
    // Runs the built program as its own process on the fixture's data folder. Arguments given here
    // replace the default 600 frames rather than add to them. Two calls in one test share the
    // folder, so the second start finds the record the first one left.
    RunResult Start(std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--headless", "--data-dir", data.string()};
        if (more.empty()) more = {"--frames", "600"};
        args.insert(args.end(), more.begin(), more.end());
        return RunProgram(args, dir / "err.txt");
    }
    std::filesystem::path Record() const { return data / "Saves" / "AnalyticsData.sav"; }
    std::vector<ordered_json> Sent(const std::string& network) const {
        return ReadJsonLines(data / "Outbox" / (network + ".jsonl"));
    }

    TempFolder dir;
    // Initialized from dir, so it must stay declared after it.
    std::filesystem::path data = dir / "data";
};

const char* const kSending[] = {"primary-analytics", "secondary-analytics", "social-app-events"};

TEST_F(AnalyticsStartTest, AStartLongAfterTheSessionBeganEndsItAndOpensTheNext) {
    const RunResult first = Start();
    ASSERT_EQ(first.status, 0) << first.err;
    ordered_json record = ordered_json::parse(ReadText(Record()));
    EXPECT_EQ(record["$type"], "Integration.Scripts.Analytics.AnalyticsData, CupToss");
    EXPECT_EQ(record["_sessionId"], 0);
    for (const char* network : kSending) EXPECT_TRUE(Sent(network).empty()) << network;

    // The odd 123 ms matter: a timestamp rebuilt from whole seconds would end in 000 and fail the
    // comparison below.
    const int64_t lostAt = (NowSeconds() - 100) * 1000 + 123;
    // The edited record describes session 4, begun 400 s ago and lost 100 s ago, so the next start
    // has to end 4 and open 5.
    record["_sessionId"] = 4;
    record["_startSessionTime"] = NowSeconds() - 400;
    record["_endSessionTimeMillis"] = lostAt;
    WriteText(Record(), record.dump(2));
    const RunResult next = Start();
    ASSERT_EQ(next.status, 0) << next.err;
    for (const char* network : kSending) {
        const std::vector<ordered_json> sent = Sent(network);
        ASSERT_EQ(sent.size(), 2u) << network;
        EXPECT_EQ(sent[0]["event"], "session_end");
        EXPECT_EQ(sent[0]["params"]["event_timestamp"], lostAt) << network;
        EXPECT_EQ(sent[0]["params"]["session_id"], 4);
        // Counted up to the new start: the time up to the loss would be only 400 - 100 = 300.
        EXPECT_GE(sent[0]["params"]["secs_in_game"], 400);
        EXPECT_EQ(sent[1]["event"], "session_start");
        EXPECT_EQ(sent[1]["params"]["session_id"], 5);
        // One second is allowed for the clock turning over during the start.
        EXPECT_LE(sent[1]["params"]["secs_in_game"], 1);
        for (const ordered_json& line : sent) {
            std::vector<std::string> keys;
            for (const auto& [key, value] : line["params"].items()) keys.push_back(key);
            // ordered_json keeps the order of the file, so this checks the order of the keys as
            // well as their names.
            EXPECT_EQ(keys,
                      (std::vector<std::string>{"event_timestamp", "session_id", "secs_in_game"}));
        }
    }
    EXPECT_FALSE(std::filesystem::exists(data / "Outbox" / "attribution.jsonl"));
    EXPECT_EQ(ordered_json::parse(ReadText(Record()))["_sessionId"], 5);
}

TEST_F(AnalyticsStartTest, AFocusLossInAScriptedRunRecordsItsTimeAndTheStateNamesTheSession) {
    // A plain run first leaves a record of session 0, which the scripted run continues.
    ASSERT_EQ(Start().status, 0);
    const std::filesystem::path script = dir / "focus.txt";
    WriteText(script, "focus lost\nstate\nfocus gained\nquit\n");
    const int64_t before = NowSeconds();
    const std::vector<std::string> args = testing_support::WithOfflineServices(
        {"--headless", "--data-dir", data.string(), "--script", script.string()});
    // The views point into args, which therefore has to outlive the run.
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    ASSERT_EQ(app::Application::Run(views, out, err), 0) << err.str();
    // Parsing the whole output also proves that the state is the only thing printed there.
    EXPECT_EQ(ordered_json::parse(out.str())["Session"], 0);
    const ordered_json record = ordered_json::parse(ReadText(Record()));
    EXPECT_GE(record["_endSessionTime"].get<int64_t>(), before);
    EXPECT_GE(record["_endSessionTimeMillis"].get<int64_t>(), before * 1000);
}

}  // namespace
