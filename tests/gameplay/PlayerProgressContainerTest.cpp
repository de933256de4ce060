/*
 * Checks how the progress container loads, saves, clears and repairs the player's record, which is
 * kept as JSON text under the "Progress" key of the preferences. Changes flow from a record's
 * change event through the container to the preferences and on to disk. The tests look at the disk
 * by opening a second Preferences over the same temporary folder, so a value that was set but not
 * flushed does not count as stored. Text that can't be read in full is copied to a
 * "Progress.corrupt" key before the mended record replaces it.
 */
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
    // Must stay declared before prefs, whose initialiser uses its path. Members are destroyed in
    // reverse, so the folder also outlives the preferences.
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
    // Neither the preferences in memory nor the file may gain the key just because a record was
    // read.
    EXPECT_FALSE(prefs.HasKey("Progress"));
    EXPECT_FALSE(Reopen()->HasKey("Progress"));
}

TEST_F(PlayerProgressContainerTest, EveryReportedChangeIsWrittenAndFlushed) {
    PlayerProgressContainer container(prefs);
    PlayerProgress& p = container.Progress();
    p.IncrementCurrentStep();
    EXPECT_FALSE(Reopen()->HasKey("Progress"));  // the step alone is not stored
    // A coin change is reported, so the container writes the whole record. The step raised before
    // it still has no field in the stored text.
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
        // The absolute level calls raise no change themselves; this reported change is what
        // carries the banked level to disk.
        p.SetVibro(true);
    }
    auto reopened = Reopen();
    // A static flag shared by the whole test program. It is set to the opposite of the stored
    // setting first, so the check below proves that loading changed it, and it is put back at the
    // end for later tests.
    TapticBroker::TaptickDisabled = false;
    PlayerProgressContainer container(*reopened);
    PlayerProgress& p = container.Progress();
    EXPECT_EQ(p.Currentlevel(), 1);
    EXPECT_EQ(p.CurrentStepNumber(), 0);
    // One addon was banked, giving a stored level of 1. The addon itself is not stored, so the sum
    // is 1 after the restart, where it was 2 before.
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
    // The old record is still used below, so a reference handed out earlier has to stay usable
    // after the clear.
    EXPECT_NE(&fresh, &old);
    // Clearing writes the fresh record at once, without waiting for its first change.
    EXPECT_NE(Reopen()->GetString("Progress").find("\"_coinsCount\":0"), std::string::npos);
    fresh.AddCoins(5);
    EXPECT_EQ(oldEvents, 0);
    old.AddCoins(1);  // the old record no longer writes the store
    // Had the old record still been connected, its 41 coins would have replaced the 5.
    EXPECT_NE(Reopen()->GetString("Progress").find("\"_coinsCount\":5"), std::string::npos);
}

TEST_F(PlayerProgressContainerTest, UnreadableTextFallsBackToFreshAndIsKeptAside) {
    prefs.SetString("Progress", "{broken");
    // The first place for a kept text is taken, so the broken one has to go to
    // "Progress.corrupt.1" instead of overwriting the earlier loss.
    prefs.SetString("Progress.corrupt", "an earlier loss");
    engine::LogCapture log;
    PlayerProgressContainer container(prefs);
    EXPECT_EQ(container.Progress().Coins(), 0);
    EXPECT_TRUE(log.Contains("unreadable"));
    auto reopened = Reopen();
    EXPECT_EQ(reopened->GetString("Progress.corrupt"), "an earlier loss");
    EXPECT_EQ(reopened->GetString("Progress.corrupt.1"), "{broken");
}

TEST_F(PlayerProgressContainerTest, AProgressValueThatIsNotATextIsKeptAsideAndReplaced) {
    // Valid JSON, but not a JSON string. Even the object that looks like a record is not read as
    // one, so its 5 coins become 0.
    for (const char* value : {R"({"_coinsCount":5})", "null", "42", "[]"}) {
        // Rewrites the entire preferences file on each pass. No kept text survives from the pass
        // before, which is why each value is expected under the plain "Progress.corrupt" key.
        testing_support::WriteText(folder / "prefs.json",
                                   std::string(R"({"Progress":)") + value + "}");
        auto stored = Reopen();
        engine::LogCapture log;
        PlayerProgressContainer container(*stored);
        EXPECT_EQ(container.Progress().Coins(), 0) << value;
        EXPECT_TRUE(log.Contains("unreadable")) << value;
        auto next = Reopen();
        EXPECT_EQ(next->GetString("Progress.corrupt"), value);
        EXPECT_EQ(next->GetString("Progress"), container.Progress().ToJson()) << value;
    }
}

TEST_F(PlayerProgressContainerTest, ABadFieldIsMendedAndWrittenAtOnceKeepingTheOthers) {
    const std::string text =
        R"({"_currentlevel":7,"_coinsCount":40.0,"_vibroDisabled":true,"_lastCountry":"PL"})";
    prefs.SetString("Progress", text);
    // Reopen reads from disk, so the text has to be there before the container is built on a
    // second Preferences.
    ASSERT_TRUE(prefs.Save());
    {
        auto stored = Reopen();
        engine::LogCapture log;
        PlayerProgressContainer container(*stored);
        const PlayerProgress& p = container.Progress();
        EXPECT_EQ(p.Currentlevel(), 7);
        EXPECT_EQ(p.Coins(), 40);
        EXPECT_FALSE(p.VibroDisabled());
        EXPECT_EQ(p.LastCountry(), "PL");
        EXPECT_TRUE(log.Contains("_vibroDisabled"));
        EXPECT_FALSE(log.Contains("_coinsCount"));  // 40.0 is a whole number
        auto next = Reopen();
        // No setter was called: loading alone wrote the mended record, and the original text was
        // kept whole beside it.
        EXPECT_EQ(next->GetString("Progress"), p.ToJson());
        EXPECT_EQ(next->GetString("Progress.corrupt"), text);
    }
    // The next starts read the mended record: nothing more to log or keep.
    for (int start = 0; start < 2; ++start) {
        auto stored = Reopen();
        engine::LogCapture log;
        PlayerProgressContainer container(*stored);
        EXPECT_EQ(container.Progress().Currentlevel(), 7);
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_FALSE(Reopen()->HasKey("Progress.corrupt.1"));
}

TEST_F(PlayerProgressContainerTest, ATextKeptAsideBeforeIsNotKeptAgain) {
    // As an earlier start may have left it: the text kept, but still under "Progress".
    prefs.SetString("Progress", "{broken");
    prefs.SetString("Progress.corrupt", "another loss");
    prefs.SetString("Progress.corrupt.1", "{broken");
    PlayerProgressContainer container(prefs);
    EXPECT_EQ(container.Progress().Coins(), 0);
    auto next = Reopen();
    EXPECT_EQ(next->GetString("Progress.corrupt"), "another loss");
    EXPECT_EQ(next->GetString("Progress.corrupt.1"), "{broken");
    // The broken text is found under "Progress.corrupt.1", past a different text in the first
    // place, so no further copy is made. Without that search each start could add another one.
    EXPECT_FALSE(next->HasKey("Progress.corrupt.2"));
    EXPECT_EQ(next->GetString("Progress"), container.Progress().ToJson());
}

TEST_F(PlayerProgressContainerTest, ANegativeStoredLevelIsReadAsTheFirstLevel) {
    prefs.SetString("Progress", R"({"_currentlevel":-4,"_coinsCount":9})");
    engine::LogCapture log;
    PlayerProgressContainer container(prefs);
    EXPECT_EQ(container.Progress().Currentlevel(), 0);
    EXPECT_EQ(container.Progress().Coins(), 9);
    // The bad level is logged and replaced by 0, while the 9 coins beside it are kept.
    EXPECT_TRUE(log.Contains("_currentlevel"));
}

}  // namespace
