// The achievements and daily-quest windows as the installed module draws
// them: rows from the pools, claims, the extra reward, the refresh and the timer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "tests/common/quests/QuestWindowsFixture.h"

namespace {

using namespace quest_tests;

// Gives the tests two readings of a progress bar: what it draws and what it writes. `Fill` divides
// widths, so a filler of 50 on a track of 200 gives 0.25; the track must have a width.
struct QuestWindowsTest : QuestWindowsFixture, ::testing::Test {
    // The fill of a bar: its filler's share of the track.
    static float Fill(const QuillonCommon::UI::MaskableProgress& bar) {
        return bar.Filler.Get()->Size().x / bar.Original.Get()->Size().x;
    }
    static std::string Label(const QuillonCommon::UI::MaskableProgress& bar) {
        return bar.ScoreLabel.Get()->text;
    }
};

TEST_F(QuestWindowsTest, TheAchievementsOpenScrolledToTheFirstClaimableRow) {
    std::vector<TaskShape> shapes;
    for (int id = 1; id <= 10; ++id) shapes.push_back({id, EventType::CupHit, {5}});
    Start(shapes, {{50, EventType::CupHit, {3}}});
    struct Case {
        std::vector<int> ready;  // ids whose target is reached
        float y;                 // the content's position: the first ready row's top
    };
    // Rows are 128 apart and start 4 below the top. Id 4 is the first ready row, at index 3, so
    // its top is at 3 * 128 + 4 = 388; id 7 is ready too but comes later. With no row ready the
    // list stays at the top.
    const Case cases[] = {{{4, 7}, 3 * 128.0f + 4.0f}, {{}, 0.0f}};
    for (const Case& c : cases) {
        AchievementRecord().Achievements.Clear();
        for (int id : c.ready) AchievementRecord().Achievements[id] = {5, 0, 0};
        achievementsService->ShowWindow();
        achievementsService->ShowWindow();  // again while open: the rows are drawn anew
        Settle();
        ASSERT_EQ(achievementsWindow->Items().size(), 10u);
        // The window was shown twice, yet 10 rows are in use and not 20: the rows of the first
        // drawing must return to the pool before new ones are taken.
        EXPECT_EQ(container->Resolve<AchievementItemMemoryPool>().NumActive(), 10u);
        // Within the list's inner margin of the row's top.
        EXPECT_NEAR(achievementsWindow->List().ContentPosition().y, c.y, 4.0f);
        EXPECT_EQ(achievementsWindow->List().ContentPosition().x, 0.0f);
        Press(achievementsWindow->BackButton());
        Settle();
        EXPECT_FALSE(Shown(*achievementsWindow));
        EXPECT_EQ(container->Resolve<AchievementItemMemoryPool>().NumActive(), 0u);
    }
}

TEST_F(QuestWindowsTest, AnAchievementRowShowsItsStageProgressAndClaim) {
    Start({{1, EventType::CupHit, {10, 20}, {15, 30}}}, {{50, EventType::CupHit, {3}}});
    struct Case {
        AchievementData saved;
        const char* description;
        const char* label;
        float fill;
        const char* reward;
        bool claim, locked, complete;
    };
    // The saved values are progress first and stage last. Progress of 12 is shown cut to the
    // target, 10/10; 5 of 20 fills a quarter. Stage 2 is past both targets, so the row counts as
    // completed and shows the last target and reward in full, although the saved progress is 0.
    const Case cases[] = {
        {{12, 0, 0}, "Reach 10", "10/10", 1.0f, "15", true, false, false},  // past the target
        {{5, 0, 1}, "Reach 20", "5/20", 0.25f, "30", false, true, false},
        {{0, 0, 2}, "Completed", "20/20", 1.0f, "30", false, false, true},
    };
    for (const Case& c : cases) {
        AchievementRecord().Achievements[1] = c.saved;
        // The window stays open between the cases, so each call must redraw the row from the
        // record just written.
        achievementsService->ShowWindow();
        Settle();
        const AchievementItem& row = *achievementsWindow->Items().at(0);
        // A completed row shows a second bar in place of the usual one, so the label and the fill
        // have to be read from the bar that is visible.
        const QuillonCommon::UI::MaskableProgress& bar =
            c.complete ? row.DisabledProgress() : row.Progress();
        EXPECT_EQ(row.Description().text, c.description);
        EXPECT_EQ(Label(bar), c.label);
        EXPECT_NEAR(Fill(bar), c.fill, 0.01f);
        EXPECT_EQ(row.RewardLabel().text, c.reward);
        EXPECT_EQ(Shown(row.ClaimButton()), c.claim);
        EXPECT_EQ(Shown(row.DisabledClaimButton()), c.locked);
        EXPECT_EQ(Shown(row.CompleteMark()), c.complete);
        EXPECT_EQ(Shown(row.Progress()), !c.complete);
        EXPECT_EQ(Shown(row.DisabledProgress()), c.complete);
    }
    EXPECT_EQ(achievementsWindow->Items().at(0)->ClaimButton().gameObject().Name(),
              "ClaimAchievement_1");
}

TEST_F(QuestWindowsTest, ClaimingTheLastStageShowsCompletedAndLogsItOnce) {
    Start({{1, EventType::CupHit, {5, 10}, {10, 20}}, {2, EventType::CompleteAchievement, {3}}},
          {{50, EventType::CupHit, {3}}});
    // Stage 1 is the last one and its target, 10, is reached with 11, so the claim pays 20.
    // Completing the achievement logs an event that achievement 2 counts, which is why its value
    // becomes 1.
    AchievementRecord().Achievements[1] = {11, 0, 1};
    achievementsService->ShowWindow();
    Settle();
    const AchievementItem& row = *achievementsWindow->Items().at(0);
    // `row` was taken before the press and is read after it: the claim has to update that same row
    // at once, with no frame in between.
    Press(row.ClaimButton());
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(row.Description().text, "Completed");
    EXPECT_FALSE(Shown(row.ClaimButton()));
    EXPECT_FALSE(Shown(row.DisabledClaimButton()));
    EXPECT_TRUE(Shown(row.CompleteMark()));
    EXPECT_EQ(AchievementRecord().Achievements.at(2).Value, 1);
}

TEST_F(QuestWindowsTest, ClaimingAStageBeforeTheLastLeavesTheRowOpenAndLogsNothing) {
    Start({{1, EventType::CupHit, {5, 10}, {10, 20}}, {2, EventType::CompleteAchievement, {3}}},
          {{50, EventType::CupHit, {3}}});
    AchievementRecord().Achievements[1] = {6, 0, 0};
    achievementsService->ShowWindow();
    Settle();
    const AchievementItem& row = *achievementsWindow->Items().at(0);
    Press(row.ClaimButton());
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(row.Description().text, "Reach 10");
    // The claim starts the next stage from zero. The 6 saved before are neither kept nor reduced
    // by the target of 5, so the bar reads 0/10.
    EXPECT_EQ(Label(row.Progress()), "0/10");
    EXPECT_TRUE(Shown(row.DisabledClaimButton()));
    // Only the end of the last stage logs a completion, so achievement 2 does not even have a
    // record here.
    EXPECT_FALSE(AchievementRecord().Achievements.ContainsKey(2));
}

// Starts each daily test with a drawn period. The interval of 3725 seconds is 1 hour, 2 minutes
// and 5 seconds, so a full timer reads 01:02:05. The clock stands at 1000, which puts the next
// refresh at 4725.
struct DailyWindowTest : QuestWindowsTest {
    DailyWindowTest() {
        Start({{1, EventType::CupHit, {5}}},
              {{11, EventType::CupHit, {3}, {25}}, {12, EventType::LevelCompleted, {2}, {40}}},
              3725);
        Ticks().Tick();  // a new install: the first tick draws the period's tasks
    }
    const DailyQuestItem& Row(size_t i) { return *dailyWindow->Items().at(i); }
};

TEST_F(DailyWindowTest, TheTimerShowsTheTimeLeftAndRunsOncePerTick) {
    dailyService->ShowWindow();
    Settle();
    EXPECT_TRUE(Shown(*dailyWindow));
    EXPECT_EQ(dailyWindow->TimerLabel().text, "01:02:05");
    Clock().Advance(1);
    Ticks().Tick();
    EXPECT_EQ(dailyWindow->TimerLabel().text, "01:02:04");
    // The count would grow if opening the window left an extra timer subscribed.
    EXPECT_EQ(Ticks().OnTick.Count(), 2u);  // the service and the window's timer

    // Past the refresh time with nobody to refresh: the timer stops at zero.
    dailyService->Dispose();
    // The clock goes from 1001 to 4731, 6 seconds past the refresh. The disposed service no longer
    // draws a new period, but the window's timer still runs and must show zero and not a negative
    // time.
    Clock().Advance(3730);
    Ticks().Tick();
    EXPECT_EQ(dailyWindow->TimerLabel().text, "00:00:00");
    // Starts the service again, so that the fixture's destructor disposes of a running one.
    dailyService->Initialize();
}

TEST_F(DailyWindowTest, OpeningTheOpenWindowAgainRedrawsItWithTheSameRows) {
    dailyService->ShowWindow();
    dailyService->ShowWindow();
    Settle();
    EXPECT_EQ(dailyWindow->Items().size(), 2u);
    EXPECT_EQ(container->Resolve<DailyQuestItemMemoryPool>().NumActive(), 2u);
}

TEST_F(DailyWindowTest, TheExtraPanelOffersTheSavedStepOrTheFirstForOneOutOfRange) {
    // There are two extra rewards, 50 and 70. Step 1 gives 70; steps 7 and -1 are no valid index
    // and fall back to the first reward.
    const std::pair<int, const char*> cases[] = {{1, "70"}, {7, "50"}, {-1, "50"}};
    for (const auto& [step, reward] : cases) {
        DailyRecord().ExtraRewardStep = step;
        dailyService->ShowWindow();
        EXPECT_EQ(dailyWindow->ExtraReward().RewardValue().text, reward) << step;
    }
}

TEST_F(DailyWindowTest, ClaimingARowMarksItAtOnceAndTheExtraPanelKeepsItsProgress) {
    // Brings task 11 to its target of 3 and leaves task 12 at 0 of 2. One finished task of two
    // gives the extra panel 1/2, and claiming row 0 changes neither that count nor the locked
    // extra reward.
    DailyRecord().ActiveQuests.at(11).Progress = 3;
    dailyService->ShowWindow();
    Settle();
    ASSERT_EQ(dailyWindow->Items().size(), 2u);
    EXPECT_EQ(Row(0).ClaimButton().gameObject().Name(), "ClaimQuest_11");
    EXPECT_FALSE(Shown(Row(1).ClaimButton()));
    EXPECT_TRUE(Shown(Row(1).DisabledClaimButton()));
    EXPECT_EQ(Label(dailyWindow->ExtraReward().Progress()), "1/2");

    Press(Row(0).ClaimButton());
    EXPECT_EQ(Coins(), 25);
    EXPECT_TRUE(DailyRecord().ActiveQuests.at(11).GettingReward);
    EXPECT_TRUE(Shown(Row(0).CheckMark()));
    EXPECT_FALSE(Shown(Row(0).ClaimButton()));
    EXPECT_FALSE(Shown(Row(0).DisabledClaimButton()));
    EXPECT_EQ(Label(dailyWindow->ExtraReward().Progress()), "1/2");
    EXPECT_FALSE(Shown(dailyWindow->ExtraReward().ClaimButton()));
}

TEST_F(DailyWindowTest, AWindowOpenAcrossTheRefreshIsRedrawnWithTheNewPeriod) {
    // A progress of 5 is past both targets, 3 and 2, so the extra reward can be claimed without
    // touching the rows.
    for (auto& [id, quest] : DailyRecord().ActiveQuests) quest.Progress = 5;
    dailyService->ShowWindow();
    Settle();
    Press(dailyWindow->ExtraReward().ClaimButton());
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(Shown(dailyWindow->ExtraReward().CheckMark()));

    // Brings the clock to 4725, exactly the refresh time: the refresh is due at that second and
    // not one later.
    Clock().Advance(3725);
    Ticks().Tick();
    ASSERT_EQ(dailyWindow->Items().size(), 2u);
    EXPECT_EQ(Label(Row(0).Progress()), "0/3");
    EXPECT_FALSE(Shown(dailyWindow->ExtraReward().CheckMark()));
    EXPECT_TRUE(Shown(dailyWindow->ExtraReward().DisabledClaimButton()));
    // The claim moved the step from 0 to 1 and the refresh keeps it, so the new period offers 70.
    // The progress and both claim marks start over.
    EXPECT_EQ(dailyWindow->ExtraReward().RewardValue().text, "70");
    EXPECT_EQ(dailyWindow->TimerLabel().text, "01:02:05");
    EXPECT_EQ(Ticks().OnTick.Count(), 2u);
    EXPECT_EQ(container->Resolve<DailyQuestItemMemoryPool>().NumActive(), 2u);
}

TEST_F(DailyWindowTest, TheBackButtonClosesTheWindowStopsItsTimerAndReturnsTheRows) {
    dailyService->ShowWindow();
    Settle();
    Press(dailyWindow->BackButton());
    // The window counts as closed as soon as the button is pressed, while its object is hidden
    // only after the closing animation; hence the `Settle` before the next check.
    EXPECT_FALSE(dailyWindow->IsOpened());
    Settle();
    EXPECT_FALSE(Shown(*dailyWindow));
    // Only the service is still subscribed. It has to go on, because the refresh must also happen
    // while the window is closed.
    EXPECT_EQ(Ticks().OnTick.Count(), 1u);
    EXPECT_EQ(container->Resolve<DailyQuestItemMemoryPool>().NumActive(), 0u);
    // Closed, a refresh leaves the window alone.
    Clock().Advance(3725);
    Ticks().Tick();
    EXPECT_TRUE(dailyWindow->Items().empty());
}

TEST_F(DailyWindowTest, AnActiveTaskMissingFromTheConfigurationKeepsTheWindowShut) {
    // Id 42 is in the saved period but not in the config, as after a task has been removed from
    // the content. The window must fail before it opens and not show only part of the rows.
    DailyRecord().ActiveQuests[42] = QuestData{};
    try {
        dailyService->ShowWindow();
        // Unlike `FAIL`, this does not return, so the checks on the closed window below run in
        // either case.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not found data from daily task : 42");
    }
    Settle();
    EXPECT_FALSE(dailyWindow->IsOpened());
    EXPECT_FALSE(Shown(*dailyWindow));
}

}  // namespace
