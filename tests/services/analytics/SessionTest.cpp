// The session rule on a clock the test sets, and the session events as the
// pipeline sends them.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "tests/services/analytics/AnalyticsFixture.h"

using namespace testing_support;
using nlohmann::ordered_json;

namespace {

// Starts with the SDKs ready and a fresh record. The tests then replace that record through Saved
// and call the session methods directly, without going through focus events.
class SessionTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        Compose();
        Service().Init();
        UntilPrimaryReady();
    }
    // The record as a file on the data folder would give it: session `id`
    // begun `agoSeconds` before now.
    void Saved(int id, int64_t agoSeconds) {
        // The record always names a focus loss 50 s before now, whatever the session's age. The
        // stream is a temporary, closed at the end of its statement, so the file is complete
        // before LoadAll reads it.
        auto& saves = container->Resolve<QuillonCommon::SaveSystem::DataContainer>();
        std::ofstream(saves.GetContainerPath<AnalyticsData>())
            << ordered_json{{"$type", "Integration.Scripts.Analytics.AnalyticsData, CupToss"},
                            {"_startSessionTime", kEpochSeconds - agoSeconds},
                            {"_sessionId", id},
                            {"_endSessionTimeMillis", (kEpochSeconds - 50) * 1000}};
        saves.LoadAll();
    }
    // Reads the outbox from its beginning each time, so a caller that wants only new events has to
    // skip those it saw before.
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const ordered_json& line : Sent("secondary-analytics"))
            events.push_back(line["event"].get<std::string>() + " " +
                             line["params"]["session_id"].dump());
        return events;
    }
};

TEST_F(SessionTest, TheSessionRuleCountsFromTheSessionsStart) {
    struct Case {
        int id;
        int64_t ago;
        std::vector<std::string> events;
        int idAfter;
    };
    // A session is replaced once it is more than 300 s old: 301 starts a new one, exactly 300 does
    // not. The focus loss 50 s ago plays no part. Id 0 means there was no session yet, so only a
    // start is sent and no end.
    const Case cases[] = {
        {4, 301, {"session_end 4", "session_start 5"}, 5},
        {4, 300, {}, 4},
        {0, 301, {"session_start 1"}, 1},
        {7, 2, {}, 7},
    };
    for (const Case& c : cases) {
        const size_t before = Events().size();
        Saved(c.id, c.ago);
        Sessions().StartSession();
        const std::vector<std::string> all = Events();
        EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.events)
            << c.id << " " << c.ago;
        EXPECT_EQ(Record().SessionId(), c.idAfter);
        // A new session counts from now and reads 0; a continued one keeps its age.
        EXPECT_EQ(Record().SecsInGame(), c.events.empty() ? c.ago : 0);
    }
}

TEST_F(SessionTest, ANewSessionReportsTheOldOneEndedAtTheFocusLossInMilliseconds) {
    Saved(4, 301);
    Sessions().StartSession();
    const std::vector<ordered_json> sent = Sent("primary-analytics");
    ASSERT_EQ(sent.size(), 2u);
    // The old session's end is stamped with the focus loss 50 s ago, yet its length is the full
    // 301 s since its start. The new session is stamped with the current time.
    EXPECT_EQ(sent[0]["params"], (ordered_json{{"event_timestamp", (kEpochSeconds - 50) * 1000},
                                               {"session_id", 4},
                                               {"secs_in_game", 301}}));
    EXPECT_EQ(sent[1]["params"], (ordered_json{{"event_timestamp", kEpochSeconds * 1000},
                                               {"session_id", 5},
                                               {"secs_in_game", 0}}));
}

TEST_F(SessionTest, ABriefFocusLossEarlyInASessionSendsNothingAndKeepsTheLossTime) {
    // The session is 2 s old, loses focus 1.5 s later and resumes after another 10 s. At 13.5 s it
    // is far below the limit, so it continues.
    Saved(3, 2);
    clock.Advance(std::chrono::milliseconds(1500));
    Sessions().EndSession();
    clock.Advance(std::chrono::seconds(10));
    Sessions().StartSession();
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Record().EndSessionTime(), kEpochSeconds * 1000 + 1500);
    auto& saves = container->Resolve<QuillonCommon::SaveSystem::DataContainer>();
    ASSERT_TRUE(saves.Save());
    const ordered_json file =
        ordered_json::parse(ReadText(saves.GetContainerPath<AnalyticsData>()));
    // The file holds the loss time twice: the seconds field cuts 1.5 s to 1, the milliseconds
    // field keeps 1500.
    EXPECT_EQ(file["_endSessionTime"], kEpochSeconds + 1);
    EXPECT_EQ(file["_endSessionTimeMillis"], kEpochSeconds * 1000 + 1500);
    EXPECT_EQ(file["_sessionId"], 3);
}

TEST_F(SessionTest, AFreshRecordStartsAtNowWithoutASession) {
    EXPECT_EQ(Record().InstallTime(), kEpochSeconds * 1000);
    EXPECT_EQ(Record().SessionId(), 0);
    Sessions().StartSession();
    EXPECT_TRUE(Events().empty());
}

TEST_F(SessionTest, TimesAndNumbersEditedToTheEndsOfTheirRangeNeitherOverflowNorWrap) {
    // The start works out as -2147483648, so the session's age is 3914709248 s. That exceeds
    // INT32_MAX and is clamped to it. The id is already at the maximum and stays there, so the new
    // session reuses the old number.
    Saved(INT32_MAX, kEpochSeconds + 2147483648LL);  // began at the start of the 32-bit range
    EXPECT_EQ(Record().SecsInGame(), INT32_MAX);
    Sessions().StartSession();
    EXPECT_EQ(Record().SessionId(), INT32_MAX);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"session_end 2147483647", "session_start 2147483647"}));
    EXPECT_EQ(Record().SecsInGame(), 0);
}

// Has no SetUp that composes: the damaged file must be on disk before Compose builds the container
// and loads the saves.
class DamagedRecordTest : public AnalyticsFixture {};

TEST_F(DamagedRecordTest, ADamagedFileIsKeptAsideAndTheRecordStartsFresh) {
    const std::filesystem::path saves = data.path() / "Saves";
    std::filesystem::create_directories(saves);
    const std::string damaged = R"({"$type": "Integration.Scripts.Analytics.AnalyticsData, CupToss",
        "_sessionId": "four"})";
    WriteText(saves / "AnalyticsData.sav", damaged);
    Compose();
    // The original text survives unchanged under the .corrupt name, while the normal path already
    // holds the fresh record, without an explicit Save from the test.
    EXPECT_EQ(ReadText(saves / "AnalyticsData.sav.corrupt"), damaged);
    EXPECT_EQ(Record().SessionId(), 0);
    EXPECT_EQ(Record().InstallTime(), kEpochSeconds * 1000);
    EXPECT_EQ(ordered_json::parse(ReadText(saves / "AnalyticsData.sav"))["_installTime"],
              kEpochSeconds * 1000);
}

}  // namespace
