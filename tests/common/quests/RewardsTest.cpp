// Claiming rewards: each pays once into the wallet, whatever the taps.
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/profile/BaseUserProfileModel.h"
#include "common/profile/UserData.h"
#include "common/profile/UserInventory.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/quests/rewards/ClaimCommands.h"
#include "common/quests/rewards/CurrencyMappers.h"
#include "tests/common/quests/QuestFixture.h"

namespace {

using namespace quest_tests;
using QuillonCommon::UserProfile::BaseUserProfileModel;

// The commands under test share one wallet here, and Coins() reads it back, so a test sees a
// payment only as a change in the stored count.
struct RewardsTest : QuestFixture, ::testing::Test {
    // The member initialisers below run before this body, so the profile and the commands are
    // built over a container that lacks these two records; nothing may be claimed until the body
    // has finished.
    RewardsTest() {
        container.RegisterSaveable(std::make_unique<QuillonCommon::UserProfile::UserInventory>())
            .RegisterSaveable(std::make_unique<QuillonCommon::UserProfile::UserData>());
    }
    // Declaration order is construction order: the mappers take the profile, the content mapper
    // takes the mappers and the commands take the content mapper. Moving one up would hand it an
    // object not built yet.
    BaseUserProfileModel profile{container};
    CurrencyMappersContainer mappers{profile};
    CurrencyContentMapper content{mappers};
    ClaimAchievementRewardCommand claimAchievement{achievementData, content};
    ClaimDailyQuestRewardCommand claimDaily{dailyData, content};
    ClaimExtraRewardCommand claimExtra{dailyData, content};
    int Coins() const { return profile.GetCurrencyCount("coins"); }
};

TEST_F(RewardsTest, AStageClaimPaysItsRewardAndStartsTheNextStageFromZero) {
    const auto task = MakeTask({1, EventType::CupHit, {5, 10}, {10, 20}});
    // Value 12 at zero-based stage 1 is measured against the target 10 and pays 20. The surplus of
    // 2 is dropped, as the next stage starts from 0.
    container.GetData<AchievementsData>().Achievements[1] = {12, 0, 1};
    claimAchievement.Execute(*task, {}, {});
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(Achievement(1).Stage, 2);
    EXPECT_EQ(Achievement(1).Value, 0);
}

TEST_F(RewardsTest, AStageIsPaidOnlyOnceItsTargetIsReachedAndNotPastTheLast) {
    const auto task = MakeTask({1, EventType::CupHit, {5, 10}, {10, 20}});
    struct Case {
        AchievementData saved;
        int coins;
        int stage;
    };
    const Case cases[] = {
        {{5, 0, 0}, 10, 1},  // reached
        {{4, 0, 0}, 0, 0},   // not yet
        {{30, 0, 2}, 0, 2},  // complete: nothing left to pay
    };
    for (const Case& c : cases) {
        container.GetData<AchievementsData>().Achievements[1] = c.saved;
        // The wallet is not reset between cases, so each one is judged by the difference: after
        // the first case it already holds 10.
        const int before = Coins();
        claimAchievement.Execute(*task, {}, {});
        // The first tap moved {5, 0, 0} to stage 1 with value 0, which is below the target 10, so
        // this one finds nothing to pay.
        claimAchievement.Execute(*task, {}, {});  // the second tap of the same frame
        EXPECT_EQ(Coins() - before, c.coins) << c.saved.Value << "/" << c.saved.Stage;
        EXPECT_EQ(Achievement(1).Stage, c.stage);
    }
}

// A missing entry is an error, unlike an entry whose value is still too low, which is passed over
// quietly.
TEST_F(RewardsTest, ClaimingAnAchievementWithoutProgressFails) {
    const auto task = MakeTask({3, EventType::CupHit, {5}});
    try {
        claimAchievement.Execute(*task, {}, {});
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not found saved data from achievement 3");
    }
}

TEST_F(RewardsTest, ADailyTaskAndTheExtraRewardPayOncePerPeriod) {
    daily.ExtraReward = {{"coins", 50}, {"keys", 2}};
    const auto task = MakeTask({4, EventType::CupHit, {1}, {15}});
    const auto inactive = MakeTask({5, EventType::CupHit, {1}, {15}});
    // Task 5 has the same target and reward as task 4 but is not active, so paying it would show
    // as 30 coins instead of 15.
    Activate({4});
    claimDaily.Execute(*task, {}, {});
    claimDaily.Execute(*task, {}, {});
    claimDaily.Execute(*inactive, {}, {});
    EXPECT_EQ(Coins(), 15);
    claimExtra.Execute({"coins", 50}, {}, {});
    claimExtra.Execute({"coins", 50}, {}, {});
    EXPECT_EQ(Coins(), 65);
    EXPECT_EQ(DailyRecord().ExtraRewardStep, 1);
}

TEST_F(RewardsTest, MappersPayTheirCurrencyAndRefuseOtherKeys) {
    content.ApplyContent(std::vector<RewardData>{{"coins", 3}, {"keys", 2}});
    EXPECT_EQ(Coins(), 3);
    EXPECT_EQ(profile.GetCurrencyCount("keys"), 2);
    content.ApplyContent(RewardData{"keys", -5});  // refused by the wallet, logged
    EXPECT_EQ(profile.GetCurrencyCount("keys"), 2);
    try {
        content.ApplyContent(RewardData{"gems", 1});
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "not found mapper from : gems");
    }
}

// The two commands differ in order: the daily claim is marked before the payment is tried, the
// achievement stage moves only after it succeeds. When the payment throws, the daily reward counts
// as taken, while the achievement can still be claimed.
TEST_F(RewardsTest, AnUnknownCurrencyStillMarksTheDailyClaimButNotTheStage) {
    const auto task = MakeTask({4, EventType::CupHit, {1}});
    task->RewardData[0].Type = "gems";
    Activate({4});
    container.GetData<AchievementsData>().Achievements[4] = {1, 0, 0};
    EXPECT_THROW(claimDaily.Execute(*task, {}, {}), std::runtime_error);
    EXPECT_TRUE(DailyRecord().ActiveQuests.at(4).GettingReward);
    EXPECT_THROW(claimAchievement.Execute(*task, {}, {}), std::runtime_error);
    EXPECT_EQ(Achievement(4).Stage, 0);
}

}  // namespace
