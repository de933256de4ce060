// Events turned into saved progress and announcements; the saved records'
// files, their recovery when damaged; the draw and the refresh of daily tasks.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "common/quests/progress/DailyQuestRefresh.h"
#include "common/quests/progress/DailyTaskDataProvider.h"
#include "common/quests/progress/QuestClock.h"
#include "tests/common/quests/QuestFixture.h"

namespace {

using namespace quest_tests;

// Joins the quest wiring with a gtest case, so each test gets its own records, configs, counters
// and temporary folder. The two helpers append to configs that the logger was already built over,
// which is why a test can add its tasks after the fixture exists.
struct ProgressTest : QuestFixture, ::testing::Test {
    void AddAchievement(const TaskShape& shape) {
        achievements.TasksData.push_back(MakeTask(shape));
    }
    // `size` is how many tasks a draw takes from the category; each pair holds an item's weight
    // and its shape. Each call adds another category, so ids should differ between calls in one
    // test.
    void AddDailyCategory(int size, std::vector<std::pair<int, TaskShape>> items) {
        CategoryData category{size, {}};
        for (auto& [weight, shape] : items) category.Items.push_back({weight, MakeTask(shape)});
        daily.Categories.push_back(category);
    }
};

// The announcement belongs to the crossing of the target and not to being past it. Each event adds
// 1: the fifth brings the value to 5 and announces stage 0, the sixth makes it 6 and adds nothing
// to the view.
TEST_F(ProgressTest, AnAchievementAnnouncesItsTargetOnceWhenReached) {
    AddAchievement({1, EventType::CupHit, {5, 10}});
    for (int i = 0; i < 5; ++i) logger.LogEvent(EventType::CupHit);
    EXPECT_EQ(Achievement(1).Value, 5);
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0].id, 1);
    EXPECT_EQ(view.shown[0].stage, 0);
    logger.LogEvent(EventType::CupHit);
    EXPECT_EQ(Achievement(1).Value, 6);
    EXPECT_EQ(view.shown.size(), 1u);
}

TEST_F(ProgressTest, ARewritingTriggerReplacesTheProgress) {
    // The last argument makes the trigger rewrite: an event's value replaces the saved one. After
    // 4 and then 3 the record holds 3; a sum would be 7, past the target of 5, and would announce
    // too early.
    AddAchievement({1, EventType::CoinsEarned, {5}, {}, true});
    logger.LogEventWithValue(EventType::CoinsEarned, 4);
    logger.LogEventWithValue(EventType::CoinsEarned, 3);
    EXPECT_EQ(Achievement(1).Value, 3);
    EXPECT_TRUE(view.shown.empty());
    logger.LogEventWithValue(EventType::CoinsEarned, 7);
    EXPECT_EQ(Achievement(1).Value, 7);
    EXPECT_EQ(view.shown.size(), 1u);
}

TEST_F(ProgressTest, ACompleteAchievementKeepsMeasuringAgainstItsLastTarget) {
    AddAchievement({1, EventType::CupHit, {2, 4}});
    // The third value is the current stage. With two targets, stage 2 is one past the last index,
    // so the counter has to fall back to the last target, 4. Going from 0 to 5 crosses it, and the
    // announcement carries the saved stage, 2.
    container.GetData<AchievementsData>().Achievements[1] = {0, 0, 2};
    logger.LogEventWithValue(EventType::CupHit, 5);
    EXPECT_EQ(Achievement(1).Value, 5);
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0].stage, 2);
}

// The daily task listens to this event, yet with no achievement for it the whole event fails. The
// final check shows that the error comes before the daily progress is written, so a failed event
// leaves no half-done advance.
TEST_F(ProgressTest, AnEventNoAchievementCountsFailsAndAdvancesNothing) {
    AddDailyCategory(1, {{1, {7, EventType::TestType1, {3}}}});
    Activate({7});
    try {
        logger.LogEvent(EventType::TestType1);
        // `FAIL` records the failure and returns from the test body, so a call that throws nothing
        // cannot pass unnoticed.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not found achievement data from trigger : TestType1");
    }
    EXPECT_EQ(DailyRecord().ActiveQuests.at(7).Progress, 0);
}

TEST_F(ProgressTest, AParameterAdvancesOnlyTheTasksThatListIt) {
    AddAchievement({1, EventType::TestType, {9}, {}, false, {7, 8}});
    AddAchievement({2, EventType::TestType, {9}, {}, false, {3}});
    AddAchievement({3, EventType::TestType, {9}});
    AddDailyCategory(2, {{1, {11, EventType::TestType, {9}, {}, false, {7}}},
                         {1, {12, EventType::TestType, {9}}}});
    Activate({11, 12});
    // The event carries 7 as a parameter, not as an amount, so matching tasks advance by 1.
    // Achievement 1 lists 7 and 8 and daily task 11 lists 7; achievement 2 lists only 3, while
    // achievement 3 and task 12 list nothing and are passed over as well.
    logger.LogEventWithParameter(EventType::TestType, 7);
    EXPECT_EQ(Achievement(1).Value, 1);
    // A task that is passed over gets no saved record at all, which is stricter than a record
    // whose value is 0.
    EXPECT_FALSE(container.GetData<AchievementsData>().Achievements.ContainsKey(2));
    EXPECT_FALSE(container.GetData<AchievementsData>().Achievements.ContainsKey(3));
    EXPECT_EQ(DailyRecord().ActiveQuests.at(11).Progress, 1);
    EXPECT_EQ(DailyRecord().ActiveQuests.at(12).Progress, 0);
    logger.LogEventWithParameter(EventType::TestType1, 7);  // no achievement: no error
}

TEST_F(ProgressTest, OnlyActiveDailyTasksAdvanceAndClaimedOnesKeepCounting) {
    AddAchievement({1, EventType::LevelCompleted, {100}});
    AddDailyCategory(
        1, {{1, {5, EventType::LevelCompleted, {2}}}, {1, {6, EventType::LevelCompleted, {2}}}});
    Activate({5});
    // Taking the reward does not stop the count. The value 2 still brings task 5 to its target and
    // announces it, while the achievement stands at 2 of 100 and stays silent. Task 6 is
    // configured but not active, so no entry may appear for it.
    DailyRecord().ActiveQuests[5].GettingReward = true;
    logger.LogEventWithValue(EventType::LevelCompleted, 2);
    EXPECT_EQ(DailyRecord().ActiveQuests.at(5).Progress, 2);
    EXPECT_FALSE(DailyRecord().ActiveQuests.ContainsKey(6));
    ASSERT_EQ(view.shown.size(), 1u);  // the achievement is far from its target
    EXPECT_EQ(view.shown[0].type, NotificationType::DailyQuest);
}

TEST_F(ProgressTest, ProgressStopsAtTheIntegerRangeInsteadOfWrapping) {
    AddAchievement({1, EventType::CoinsEarned, {5}});
    logger.LogEventWithValue(EventType::CoinsEarned, INT_MAX);
    // `INT_MAX` plus 1 would overflow a signed int, which is undefined behaviour in C++. The sum
    // has to be limited before it is stored, and the value stays at `INT_MAX`.
    logger.LogEventWithValue(EventType::CoinsEarned, 1);
    EXPECT_EQ(Achievement(1).Value, INT_MAX);
}

TEST_F(ProgressTest, AddingAnAchievementTwiceFails) {
    achievementData.AddAchievement(4, {});
    // `EXPECT_THROW` checks only the exception's type. The inner block compares the message first
    // and then rethrows, so that the outer check still sees the exception.
    EXPECT_THROW(
        {
            try {
                achievementData.AddAchievement(4, {});
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Achievement : 4 already exist");
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(ProgressTest, ClaimFlagsAreTakenOnceAndTheExtraStepWraps) {
    daily.ExtraReward = {{"coins", 1}, {"coins", 2}, {"coins", 3}};
    Activate({5});
    // The task was only just activated and has no progress, yet its flag can be taken: this call
    // does not measure the target, so a caller has to. It answers false for a reward already taken
    // and for id 6, which is not active.
    EXPECT_TRUE(dailyData.TryGetReward(5));
    EXPECT_FALSE(dailyData.TryGetReward(5));
    EXPECT_FALSE(dailyData.TryGetReward(6));
    // Step 2 is the last of three rewards, so the successful claim moves it to 0 and not to 3. The
    // second claim is refused and must leave the step where it is.
    DailyRecord().ExtraRewardStep = 2;
    EXPECT_TRUE(dailyData.TryGetExtraReward());
    EXPECT_EQ(DailyRecord().ExtraRewardStep, 0);
    EXPECT_FALSE(dailyData.TryGetExtraReward());
    EXPECT_EQ(DailyRecord().ExtraRewardStep, 0);
}

TEST_F(ProgressTest, TheRecordsRoundTripThroughTheirFiles) {
    AddAchievement({1, EventType::CupHit, {5}});
    logger.LogEventWithValue(EventType::CupHit, 3);
    DailyRecord().ActiveQuests[9] = {4, true};
    DailyRecord().RefreshTime = 1234;
    DailyRecord().ExtraRewardStep = 1;
    ASSERT_TRUE(container.Save());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Saves" / "AchievementsData.sav"));

    // A second container over the same folder has to get its values from the files, since it
    // shares no memory with the first. The record types are registered with it before they are
    // read, as the fixture does for its own container.
    QuillonCommon::SaveSystem::DataContainer reloaded(folder.path());
    RegisterQuestRecords(reloaded);
    EXPECT_EQ(reloaded.GetData<AchievementsData>().Achievements.at(1).Value, 3);
    const auto& record = reloaded.GetData<DailyQuestData>();
    EXPECT_EQ(record.RefreshTime, 1234);
    EXPECT_EQ(record.ExtraRewardStep, 1);
    EXPECT_EQ(record.ActiveQuests.at(9).Progress, 4);
    EXPECT_TRUE(record.ActiveQuests.at(9).GettingReward);
}

TEST_F(ProgressTest, ADamagedFileIsKeptAsideAndTheRecordStartsFresh) {
    DailyRecord().ActiveQuests[9] = {4, true};
    ASSERT_TRUE(container.Save());
    const auto saves = folder.path() / "Saves";
    // Two kinds of damage are covered. This text breaks off in the middle of a string, so it is
    // not valid JSON; the next is valid JSON whose `m_Keys` has the wrong type. In both cases the
    // record starts empty and the old file is kept under a `.corrupt` name.
    testing_support::WriteText(saves / "DailyQuestData.sav", "{\"$type\": \"QuillonCommon.Qu");
    testing_support::WriteText(saves / "AchievementsData.sav",
                               "{\"Achievements\": {\"m_Keys\": \"not a list\"}}");

    QuillonCommon::SaveSystem::DataContainer reloaded(folder.path());
    RegisterQuestRecords(reloaded);
    EXPECT_EQ(reloaded.GetData<DailyQuestData>().RefreshTime, 0);
    EXPECT_EQ(reloaded.GetData<DailyQuestData>().ActiveQuests.Count(), 0u);
    EXPECT_EQ(reloaded.GetData<AchievementsData>().Achievements.Count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(saves / "DailyQuestData.sav.corrupt"));
    EXPECT_TRUE(std::filesystem::exists(saves / "AchievementsData.sav.corrupt"));
}

// The weighted draw, against a generator seeded the same way each time.
struct DrawTest : ProgressTest {
    // The fixed seed makes the random tests repeatable. It is declared before `tasks`, because
    // members are constructed in declaration order and `tasks` receives it in its initializer.
    engine::Random random{7};
    DailyTaskDataProvider tasks{daily, random};
    std::vector<int> Draw(const CategoryData& category) {
        std::vector<int> ids;
        for (const TaskData* task : tasks.DrawCategory(category)) ids.push_back(task->Id);
        return ids;
    }
};

// The number r lies between 1 and the sum of the weights, not between 0 and the sum. With weights
// 1 and 1, item 1 ends at 1 and item 2 at 2, so item 1 needs exactly r = 1 and almost every draw
// gives item 2. Other tests rely on this to know the drawn task.
TEST_F(DrawTest, EqualWeightsAndSizeOneGiveTheSecondItemUnlessROfOne) {
    AddDailyCategory(1, {{1, {1, EventType::CupHit, {1}}}, {1, {2, EventType::CupHit, {1}}}});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Draw(daily.Categories[0]), std::vector<int>{2});
}

TEST_F(DrawTest, ChancesFollowTheWeights) {
    AddDailyCategory(1, {{3, {1, EventType::CupHit, {1}}}, {6, {2, EventType::CupHit, {1}}}});
    std::map<int, int> counts;
    // Weights 3 and 6 put the bounds at 3 and 9. Since r starts at 1, item 1 has (3 - 1) / (9 - 1)
    // = 0.25 of the range and not 3 / 9. Over 4000 draws the standard deviation is about 0.007, so
    // a tolerance of 0.04 leaves ample room.
    for (int i = 0; i < 4000; ++i) ++counts[Draw(daily.Categories[0])[0]];
    // Item 1 covers r in [1, 3] of [1, 9]: a quarter.
    EXPECT_NEAR(counts[1] / 4000.0, 0.25, 0.04);
}

TEST_F(DrawTest, EveryDrawEndsWithDistinctTasksEvenWhenOnlyAnExactROfOneReachesOne) {
    // Weights 1 and 5: once item 2 is drawn, only r == 1 would reach item 1.
    AddDailyCategory(2, {{1, {1, EventType::CupHit, {1}}}, {5, {2, EventType::CupHit, {1}}}});
    for (int i = 0; i < 20; ++i) {
        std::vector<int> ids = Draw(daily.Categories[0]);
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_NE(ids[0], ids[1]);
    }
}

TEST_F(DrawTest, UnreachableOrTooFewItemsFailInsteadOfDrawingForever) {
    // A zero weight at the head can never be reached.
    AddDailyCategory(2, {{0, {1, EventType::CupHit, {1}}}, {4, {2, EventType::CupHit, {1}}}});
    AddDailyCategory(3, {{1, {3, EventType::CupHit, {1}}}, {1, {4, EventType::CupHit, {1}}}});
    // The first category has enough items, but its head has weight 0 and r is at least 1, so only
    // one task can be drawn. The second asks for 3 of 2 items. Both must end in the same error,
    // since repeating the draw until enough distinct tasks turn up would never finish.
    for (const auto& category : daily.Categories)
        EXPECT_THROW(
            {
                try {
                    tasks.DrawCategory(category);
                } catch (const std::runtime_error& e) {
                    EXPECT_STREQ(e.what(), "Not enough tasks in the category");
                    throw;
                }
            },
            std::runtime_error);
}

TEST_F(DrawTest, TheResultHoldsEveryCategorysTasksFresh) {
    AddDailyCategory(2, {{1, {1, EventType::CupHit, {1}}}, {1, {2, EventType::CupHit, {1}}}});
    AddDailyCategory(1, {{2, {3, EventType::CupHit, {1}}}});
    QuestsById archive;
    // Task 3 is the only item of its category and must be drawn again although it is archived. Its
    // old progress of 5 and its claim flag must not come along into the new period.
    archive[3] = {5, true};
    const QuestsById drawn = tasks.GetTasks(&archive);
    EXPECT_EQ(drawn.Keys(), (std::vector<int>{1, 2, 3}));
    for (const auto& [id, quest] : drawn) {
        EXPECT_EQ(quest.Progress, 0);
        EXPECT_FALSE(quest.GettingReward);
    }
}

// Adds a clock set by hand to the draw, so a refresh can be tested to the second. The category
// holds two items of equal weight and size 1, which by the draw's rule gives task 2.
struct RefreshTest : DrawTest {
    QuestClock clock;
    DailyQuestRefresh refresh{container, daily, tasks, clock};
    RefreshTest() {
        daily.RefreshInterval = 3600;
        AddDailyCategory(1, {{1, {1, EventType::CupHit, {1}}}, {1, {2, EventType::CupHit, {1}}}});
        clock.Set(1'000'000);
    }
};

TEST_F(RefreshTest, ANewInstallRefreshesAtOnceThenAtTheIntervalsEnd) {
    // A fresh record has refresh time 0, which lies before any clock value used here, so the first
    // call is due. The next time is the clock plus the interval: 1'000'000 + 3600.
    EXPECT_TRUE(refresh.RefreshIfDue());
    EXPECT_EQ(DailyRecord().RefreshTime, 1'003'600);
    EXPECT_EQ(DailyRecord().ActiveQuests.Keys(), std::vector<int>{2});
    EXPECT_EQ(refresh.TimeLeftText(), "01:00:00");

    // Leaves traces of play in the record, to see which of them the refresh clears, archives or
    // keeps.
    DailyRecord().ActiveQuests[2] = {1, true};
    DailyRecord().GettingExtraReward = true;
    DailyRecord().ExtraRewardStep = 1;
    clock.Set(1'003'599);
    EXPECT_FALSE(refresh.RefreshIfDue());
    EXPECT_EQ(refresh.TimeLeftText(), "00:00:01");

    clock.Set(1'003'600 + 90'000);  // long after: measured from now, nothing caught up
    EXPECT_TRUE(refresh.RefreshIfDue());
    // The clock now reads 1'093'600. One interval added to the old refresh time would give
    // 1'007'200, which is already past and would make the next call refresh again.
    EXPECT_EQ(DailyRecord().RefreshTime, 1'093'600 + 3600);
    EXPECT_FALSE(DailyRecord().GettingExtraReward);
    // The claim flag belongs to a period and is cleared, but the step lives on across periods, so
    // the next extra reward continues the row. Task 2 is drawn again: its claimed state moves to
    // the archive and the active entry starts anew.
    EXPECT_EQ(DailyRecord().ExtraRewardStep, 1);
    EXPECT_TRUE(DailyRecord().ArchiveQuests.at(2).GettingReward);
    EXPECT_FALSE(DailyRecord().ActiveQuests.at(2).GettingReward);
}

TEST_F(RefreshTest, AFailingDrawLeavesThePeriodAsItWas) {
    // Size 3 with only two items makes the draw throw. The draw has to be complete before the
    // record is touched: the time stays 0, so the refresh is still due, and neither progress nor
    // the claim flag is lost.
    daily.Categories[0].Size = 3;
    DailyRecord().ActiveQuests[1] = {1, false};
    DailyRecord().GettingExtraReward = true;
    EXPECT_THROW(refresh.RefreshIfDue(), std::runtime_error);
    EXPECT_EQ(DailyRecord().RefreshTime, 0);
    EXPECT_TRUE(DailyRecord().GettingExtraReward);
    EXPECT_EQ(DailyRecord().ActiveQuests.at(1).Progress, 1);
    EXPECT_EQ(DailyRecord().ArchiveQuests.Count(), 0u);
}

}  // namespace
