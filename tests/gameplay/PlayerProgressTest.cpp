/*
 * Checks the player's record on its own, with no store behind it: its JSON form, its change
 * events, its arithmetic and its tolerance for damaged text. FromJson returns a reading that holds
 * the record, an error when the text is no JSON object, and a list of repairs for fields that had
 * to take their fresh value. ToJson gives the text back in a fixed key order. The current step and
 * the absolute level addon live in memory only, so changing them raises no progress event.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/progress/PlayerProgress.h"

using Gameplay::PlayerProgress;

namespace {

TEST(PlayerProgressTest, FreshRecordHasTheStoredFormInOrder) {
    using namespace std::chrono;
    // The record takes its pause time from the clock when it is built. Bracketing it between two
    // readings keeps the test valid when a minute ends in between.
    const auto before = duration_cast<minutes>(system_clock::now().time_since_epoch()).count();
    PlayerProgress p;
    const auto after = duration_cast<minutes>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(p.LastPausedTimeInMinutes(), before);
    EXPECT_LE(p.LastPausedTimeInMinutes(), after);
    // Compared as a whole text, so a renamed, added or reordered key fails here. The flag is
    // written as 0 or 1, not as a JSON boolean.
    EXPECT_EQ(p.ToJson(),
              "{\"_sessionId\":0,\"_totalAttemptsCount\":0,\"_sessionAttemptsCount\":0,"
              "\"_lastCountry\":\"Undefined\",\"_currentlevel\":0,\"_coinsCount\":0,"
              "\"_vibroDisabled\":0,\"_lastPausedTimeInMinutes\":" +
                  std::to_string(p.LastPausedTimeInMinutes()) + ",\"_storedAbsoluteLevel\":0}");
}

TEST(PlayerProgressTest, OperationsRaiseChangeOnlyForStoredFields) {
    struct Case {
        const char* name;
        void (*op)(PlayerProgress&);
        // How many times OnProgressChanged must fire for one call. A setter counts even when the
        // value stays the same, as SetCoins(0) on a fresh record shows.
        int changes;
    };
    const Case cases[] = {
        {"ResetCurrentStep", [](PlayerProgress& p) { p.ResetCurrentStep(); }, 0},
        {"IncrementCurrentStep", [](PlayerProgress& p) { p.IncrementCurrentStep(); }, 0},
        {"IncrementAbsoluteLevelAddon", [](PlayerProgress& p) { p.IncrementAbsoluteLevelAddon(); },
         0},
        {"StoreAbsoluteLevel", [](PlayerProgress& p) { p.StoreAbsoluteLevel(); }, 0},
        {"ClearAbsoluteLevelAddon", [](PlayerProgress& p) { p.ClearAbsoluteLevelAddon(); }, 0},
        {"IncreaseAttemptsCount", [](PlayerProgress& p) { p.IncreaseAttemptsCount(); }, 1},
        {"ClearSessionAttemptsCount", [](PlayerProgress& p) { p.ClearSessionAttemptsCount(); }, 1},
        {"SetCoins same value", [](PlayerProgress& p) { p.SetCoins(0); }, 1},
        {"AddCoins", [](PlayerProgress& p) { p.AddCoins(-3); }, 1},
        {"SetNextLevel", [](PlayerProgress& p) { p.SetNextLevel(); }, 1},
        {"SetPrevLevel", [](PlayerProgress& p) { p.SetPrevLevel(); }, 1},
        {"ToggleVibro", [](PlayerProgress& p) { p.ToggleVibro(); }, 1},
        {"SetVibro", [](PlayerProgress& p) { p.SetVibro(false); }, 1},
        {"Changed", [](PlayerProgress& p) { p.Changed(); }, 1},
    };
    for (const Case& c : cases) {
        // A new record for each case, so neither values nor subscribers carry over from the one
        // before.
        PlayerProgress p;
        int changes = 0;
        p.OnProgressChanged.Subscribe([&] { ++changes; });
        c.op(p);
        EXPECT_EQ(changes, c.changes) << c.name;
    }
}

TEST(PlayerProgressTest, AddCoinsRaisesCoinsThenProgressOnceWithNewValues) {
    PlayerProgress p;
    p.SetCoins(10);
    std::vector<std::string> order;
    // Subscribed after SetCoins, so the list holds just the events of AddCoins. Both handlers read
    // the coins while they run, which shows that the new value, 10 + 25 = 35, is in place before
    // the first event.
    p.OnCoinsCountChangedEvent.Subscribe(
        [&] { order.push_back("coins " + std::to_string(p.Coins())); });
    p.OnProgressChanged.Subscribe(
        [&] { order.push_back("progress " + std::to_string(p.Coins())); });
    p.AddCoins(25);
    EXPECT_EQ(order, (std::vector<std::string>{"coins 35", "progress 35"}));
}

TEST(PlayerProgressTest, AbsoluteLevelBanksTheAddon) {
    PlayerProgress p;
    p.IncrementAbsoluteLevelAddon();
    p.IncrementAbsoluteLevelAddon();
    p.StoreAbsoluteLevel();
    p.StoreAbsoluteLevel();  // twice without clearing adds twice
    // Two increments make an addon of 2. Each store adds it to the banked level, 0 + 2 + 2 = 4,
    // and leaves the addon standing, so the absolute level reads 4 + 2 = 6 until the addon is
    // cleared.
    EXPECT_EQ(p.StoredAbsoluteLevel(), 4);
    EXPECT_EQ(p.AbsoluteLevel(), 6);
    p.ClearAbsoluteLevelAddon();
    EXPECT_EQ(p.AbsoluteLevel(), 4);
}

TEST(PlayerProgressTest, ReadingTheStoredForm) {
    auto p =
        PlayerProgress::FromJson(
            R"({"_currentlevel":7,"_coinsCount":120,"_vibroDisabled":1,"_extra":true,"_lastCountry":"PL"})")
            .record;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Currentlevel(), 7);
    EXPECT_EQ(p->Coins(), 120);
    EXPECT_TRUE(p->VibroDisabled());
    EXPECT_EQ(p->LastCountry(), "PL");
    EXPECT_EQ(p->TotalAttemptsCount(), 0);  // missing: fresh value
    EXPECT_EQ(p->CurrentStepNumber(), 0);

    // Text that is no JSON, or JSON that is not an object, gives no record at all and an error.
    // That differs from a bad field, which is repaired.
    for (const char* bad : {"", "not json", "[1,2]", "\"text\"", "null"}) {
        const PlayerProgress::Reading r = PlayerProgress::FromJson(bad);
        EXPECT_FALSE(r.record) << bad;
        EXPECT_FALSE(r.error.empty());
    }
    const PlayerProgress original;
    auto round = PlayerProgress::FromJson(original.ToJson()).record;
    ASSERT_TRUE(round);
    // A round trip must reproduce the text exactly, including the pause time.
    EXPECT_EQ(round->ToJson(), original.ToJson());
}

TEST(PlayerProgressTest, AFieldItCannotReadTakesItsFreshValueAndTheOthersAreKept) {
    struct Case {
        const char* field;
        const char* stored;
        const char* read;  // as the stored form writes it
        bool repaired;
    };
    // A number with a fraction point or exponent is accepted if its value is whole and in range:
    // 40.0 gives 40, and -2.147483648e9 gives the lowest int. One step out of range is not clamped
    // but replaced: 2147483648 gives 0. Coins may be negative, a level may not, and a JSON boolean
    // is not taken for the 0 or 1 of the flag.
    const Case cases[] = {
        {"_coinsCount", "40.0", "40", false},
        {"_coinsCount", "-2147483648", "-2147483648", false},
        {"_coinsCount", "-2.147483648e9", "-2147483648", false},
        {"_coinsCount", "40.5", "0", true},
        {"_coinsCount", "\"many\"", "0", true},
        {"_coinsCount", "2147483648", "0", true},
        {"_coinsCount", "2.147483648e9", "0", true},
        {"_coinsCount", "1e300", "0", true},
        {"_vibroDisabled", "true", "0", true},
        {"_vibroDisabled", "null", "0", true},
        {"_currentlevel", "18446744073709551615", "0", true},
        {"_currentlevel", "99999999999", "0", true},
        {"_currentlevel", "-3", "0", true},
        {"_currentlevel", "[1]", "0", true},
        {"_lastCountry", "3", "\"Undefined\"", true},
        {"_lastCountry", "{\"a\":1}", "\"Undefined\"", true},
        {"_storedAbsoluteLevel", "12.0", "12", false},
        {"_lastPausedTimeInMinutes", "9223372036854775807", "9223372036854775807", false},
        {"_lastPausedTimeInMinutes", "-9223372036854775808", "-9223372036854775808", false},
    };
    for (const Case& c : cases) {
        // The field under test sits between two good ones, so the checks below show that a bad
        // value harms neither what was read before it nor what follows.
        const std::string text = std::string(R"({"_sessionId":9,")") + c.field + "\":" + c.stored +
                                 R"(,"_totalAttemptsCount":4})";
        const PlayerProgress::Reading r = PlayerProgress::FromJson(text);
        ASSERT_TRUE(r.record) << text;
        EXPECT_EQ(r.record->SessionId(), 9) << text;
        EXPECT_EQ(r.record->TotalAttemptsCount(), 4) << text;
        const auto stored = nlohmann::json::parse(r.record->ToJson());
        // Read back through the stored form, so numbers and texts can be compared the same way,
        // and the 64-bit limits are compared digit by digit.
        EXPECT_EQ(stored[c.field].dump(), c.read) << text;
        if (c.repaired) {
            ASSERT_EQ(r.repairs.size(), 1u) << text;
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the repair message begins with the field's name.
            EXPECT_EQ(r.repairs[0].rfind(c.field, 0), 0u) << r.repairs[0];
        } else {
            EXPECT_TRUE(r.repairs.empty()) << text;
        }
    }
    // The record's text is not held to the preferences file's nesting limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const PlayerProgress::Reading r =
        PlayerProgress::FromJson(R"({"_coinsCount":)" + deep + R"(,"_sessionId":9})");
    ASSERT_TRUE(r.record);
    EXPECT_EQ(r.record->SessionId(), 9);
    ASSERT_EQ(r.repairs.size(), 1u);
    // The message names the kind of value and doesn't quote it, so 200,000 brackets never end up
    // in a log line.
    EXPECT_EQ(r.repairs[0], "_coinsCount: a JSON array is not a 32-bit whole number");

    // Past the 64-bit range: the number must not wrap to -1.
    for (const char* far : {"18446744073709551615", "9223372036854775808", "9.3e18"}) {
        const PlayerProgress::Reading r =
            PlayerProgress::FromJson(std::string(R"({"_lastPausedTimeInMinutes":)") + far + "}");
        ASSERT_TRUE(r.record);
        // The fresh value is the current time, which is positive. A wrap would give -1 for the
        // first number and the lowest 64-bit value for the second, both caught here.
        EXPECT_GT(r.record->LastPausedTimeInMinutes(), 0) << far;
        EXPECT_EQ(r.repairs.size(), 1u) << far;
    }
}

TEST(PlayerProgressTest, CountersStopAtTheEndsOfTheirRange) {
    const std::string max = std::to_string(INT_MAX);
    // Loads the counters at their limit, since reaching it by counting would take over two billion
    // calls.
    auto p = PlayerProgress::FromJson(R"({"_currentlevel":)" + max + R"(,"_totalAttemptsCount":)" +
                                      max + R"(,"_sessionAttemptsCount":)" + max +
                                      R"(,"_storedAbsoluteLevel":)" + max + "}")
                 .record;
    ASSERT_TRUE(p);
    p->SetNextLevel();
    EXPECT_EQ(p->Currentlevel(), INT_MAX);
    p->IncreaseAttemptsCount();
    EXPECT_EQ(p->TotalAttemptsCount(), INT_MAX);
    EXPECT_EQ(p->SessionAttemptsCount(), INT_MAX);
    p->IncrementAbsoluteLevelAddon();
    // The sum of the banked level and the addon would be one above the limit. It is held there
    // when read, and again when stored.
    EXPECT_EQ(p->AbsoluteLevel(), INT_MAX);
    p->StoreAbsoluteLevel();
    EXPECT_EQ(p->StoredAbsoluteLevel(), INT_MAX);

    p->SetCoins(INT_MAX);
    p->AddCoins(1);
    EXPECT_EQ(p->Coins(), INT_MAX);
    p->AddCoins(INT_MIN);
    // In range, so nothing is clamped: 2147483647 - 2147483648 = -1. The next call would reach
    // -2147483649 and stops at INT_MIN instead.
    EXPECT_EQ(p->Coins(), -1);
    p->AddCoins(INT_MIN);
    EXPECT_EQ(p->Coins(), INT_MIN);
    p->AddCoins(-1);
    EXPECT_EQ(p->Coins(), INT_MIN);
}

}  // namespace
