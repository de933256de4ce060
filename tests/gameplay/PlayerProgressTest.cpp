#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "gameplay/progress/PlayerProgress.h"

using Gameplay::PlayerProgress;

namespace {

TEST(PlayerProgressTest, FreshRecordHasTheStoredFormInOrder) {
    using namespace std::chrono;
    const auto before = duration_cast<minutes>(system_clock::now().time_since_epoch()).count();
    PlayerProgress p;
    const auto after = duration_cast<minutes>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(p.LastPausedTimeInMinutes(), before);
    EXPECT_LE(p.LastPausedTimeInMinutes(), after);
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
        int changes;
    };
    const Case cases[] = {
        {"ResetCurrentStep", [](PlayerProgress& p) { p.ResetCurrentStep(); }, 0},
        {"IncrementCurrentStep", [](PlayerProgress& p) { p.IncrementCurrentStep(); }, 0},
        {"IncrementAbsoluteLevelAddon", [](PlayerProgress& p) { p.IncrementAbsoluteLevelAddon(); }, 0},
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
    p.OnCoinsCountChangedEvent.Subscribe([&] { order.push_back("coins " + std::to_string(p.Coins())); });
    p.OnProgressChanged.Subscribe([&] { order.push_back("progress " + std::to_string(p.Coins())); });
    p.AddCoins(25);
    EXPECT_EQ(order, (std::vector<std::string>{"coins 35", "progress 35"}));
}

TEST(PlayerProgressTest, AbsoluteLevelBanksTheAddon) {
    PlayerProgress p;
    p.IncrementAbsoluteLevelAddon();
    p.IncrementAbsoluteLevelAddon();
    p.StoreAbsoluteLevel();
    p.StoreAbsoluteLevel();  // twice without clearing adds twice
    EXPECT_EQ(p.StoredAbsoluteLevel(), 4);
    EXPECT_EQ(p.AbsoluteLevel(), 6);
    p.ClearAbsoluteLevelAddon();
    EXPECT_EQ(p.AbsoluteLevel(), 4);
}

TEST(PlayerProgressTest, ReadingTheStoredForm) {
    std::string error;
    auto p = PlayerProgress::FromJson(
        R"({"_currentlevel":7,"_coinsCount":120,"_vibroDisabled":1,"_extra":true,"_lastCountry":"PL"})",
        &error);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Currentlevel(), 7);
    EXPECT_EQ(p->Coins(), 120);
    EXPECT_TRUE(p->VibroDisabled());
    EXPECT_EQ(p->LastCountry(), "PL");
    EXPECT_EQ(p->TotalAttemptsCount(), 0);  // missing: fresh value
    EXPECT_EQ(p->CurrentStepNumber(), 0);

    for (const char* bad : {"", "not json", "[1,2]", R"({"_coinsCount":"many"})",
                            R"({"_currentlevel":99999999999})", R"({"_lastCountry":3})"}) {
        EXPECT_FALSE(PlayerProgress::FromJson(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    const PlayerProgress original;
    auto round = PlayerProgress::FromJson(original.ToJson(), nullptr);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->ToJson(), original.ToJson());
}

}  // namespace
