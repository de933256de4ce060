#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "gameplay/haptics/TapticBroker.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "tests/support/TempFolder.h"

using namespace Gameplay;

namespace {

class PlayerProgressContainerTest : public ::testing::Test {
protected:
    // What a new run of the program would read from disk.
    std::unique_ptr<engine::Preferences> Reopen() {
        return std::make_unique<engine::Preferences>(folder.path());
    }
    testing_support::TempFolder folder;
    engine::Preferences prefs{folder.path()};
};

TEST_F(PlayerProgressContainerTest, FirstStartReadsAFreshRecordWithoutWritingIt) {
    PlayerProgressContainer container(prefs);
    PlayerProgress& p = container.Progress();
    EXPECT_EQ(p.Currentlevel(), 0);
    EXPECT_EQ(p.Coins(), 0);
    EXPECT_FALSE(p.VibroDisabled());
    EXPECT_EQ(p.LastCountry(), "Undefined");
    EXPECT_FALSE(prefs.HasKey("Progress"));
    EXPECT_FALSE(Reopen()->HasKey("Progress"));
}

TEST_F(PlayerProgressContainerTest, EveryReportedChangeIsWrittenAndFlushed) {
    PlayerProgressContainer container(prefs);
    PlayerProgress& p = container.Progress();
    p.IncrementCurrentStep();
    EXPECT_FALSE(Reopen()->HasKey("Progress"));  // the step alone is not stored
    p.AddCoins(25);
    const std::string stored = Reopen()->GetString("Progress");
    EXPECT_EQ(stored, p.ToJson());
    EXPECT_NE(stored.find("\"_coinsCount\":25"), std::string::npos);
    EXPECT_EQ(stored.find("Step"), std::string::npos);
}

TEST_F(PlayerProgressContainerTest, ToggleVibroTwiceWritesEachValue) {
    PlayerProgressContainer container(prefs);
    PlayerProgress& p = container.Progress();
    p.ToggleVibro();
    EXPECT_NE(Reopen()->GetString("Progress").find("\"_vibroDisabled\":1"), std::string::npos);
    p.ToggleVibro();
    EXPECT_FALSE(p.VibroDisabled());
    EXPECT_NE(Reopen()->GetString("Progress").find("\"_vibroDisabled\":0"), std::string::npos);
}

TEST_F(PlayerProgressContainerTest, ARestartKeepsStoredFieldsAndStartsAtTheFirstStage) {
    {
        PlayerProgressContainer container(prefs);
        PlayerProgress& p = container.Progress();
        p.SetNextLevel();
        p.IncrementCurrentStep();
        p.IncrementAbsoluteLevelAddon();
        p.StoreAbsoluteLevel();
        p.SetVibro(true);
    }
    auto reopened = Reopen();
    TapticBroker::TaptickDisabled = false;
    PlayerProgressContainer container(*reopened);
    PlayerProgress& p = container.Progress();
    EXPECT_EQ(p.Currentlevel(), 1);
    EXPECT_EQ(p.CurrentStepNumber(), 0);
    EXPECT_EQ(p.AbsoluteLevel(), 1);
    EXPECT_TRUE(TapticBroker::TaptickDisabled);  // follows the stored setting from the first load
    TapticBroker::TaptickDisabled = false;
}

TEST_F(PlayerProgressContainerTest, ClearProgressLeavesOldSubscribersOnTheOldRecord) {
    PlayerProgressContainer container(prefs);
    PlayerProgress& old = container.Progress();
    old.SetCoins(40);
    int oldEvents = 0;
    old.OnCoinsCountChangedEvent.Subscribe([&] { ++oldEvents; });
    TapticBroker::TaptickDisabled = true;
    container.ClearProgress();
    EXPECT_FALSE(TapticBroker::TaptickDisabled);
    PlayerProgress& fresh = container.Progress();
    EXPECT_NE(&fresh, &old);
    EXPECT_NE(Reopen()->GetString("Progress").find("\"_coinsCount\":0"), std::string::npos);
    fresh.AddCoins(5);
    EXPECT_EQ(oldEvents, 0);
    old.AddCoins(1);  // the old record no longer writes the store
    EXPECT_NE(Reopen()->GetString("Progress").find("\"_coinsCount\":5"), std::string::npos);
}

TEST_F(PlayerProgressContainerTest, UnreadableTextFallsBackToFreshAndIsKeptAside) {
    prefs.SetString("Progress", "{broken");
    prefs.SetString("Progress.corrupt", "an earlier loss");
    engine::LogCapture log;
    PlayerProgressContainer container(prefs);
    EXPECT_EQ(container.Progress().Coins(), 0);
    EXPECT_TRUE(log.Contains("unreadable"));
    auto reopened = Reopen();
    EXPECT_EQ(reopened->GetString("Progress.corrupt"), "an earlier loss");
    EXPECT_EQ(reopened->GetString("Progress.corrupt.1"), "{broken");
}

}  // namespace
