// The announcement queue: one after another in the order reported, each
// task at most once per kind in a run.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tests/common/quests/QuestFixture.h"

namespace {

using namespace quest_tests;

struct NotificationsTest : QuestFixture, ::testing::Test {
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (const auto& s : view.shown) ids.push_back(s.id);
        return ids;
    }
};

TEST_F(NotificationsTest, ReportsOfOneFramePlayOneAfterAnotherInOrder) {
    const auto a = MakeTask({1, EventType::CupHit, {1}});
    const auto b = MakeTask({2, EventType::CupHit, {1}});
    notifications.ShowNotification(NotificationType::Achievement, *a, 0);
    notifications.ShowNotification(NotificationType::Achievement, *b, 0);
    EXPECT_EQ(ShownIds(), std::vector<int>{1});
    view.Finish(app);
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(notifications.IsPlaying());
    view.Finish(app);
    EXPECT_FALSE(notifications.IsPlaying());

    const auto c = MakeTask({3, EventType::CupHit, {1}});
    notifications.ShowNotification(NotificationType::DailyQuest, *c, 0);  // idle again: plays
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 3}));
}

TEST_F(NotificationsTest, ATaskIsAnnouncedOncePerKindInARun) {
    achievements.TasksData.push_back(MakeTask({1, EventType::CupHit, {1, 2}}));
    daily.Categories.push_back({1, {{1, MakeTask({1, EventType::CupHit, {1}})}}});
    Activate({1});
    logger.LogEvent(EventType::CupHit);
    view.Finish(app);
    // Stage 0 claimed; stage 1 reached in the same run is not announced again.
    container.GetData<AchievementsData>().Achievements[1] = {0, 0, 1};
    logger.LogEventWithValue(EventType::CupHit, 2);
    view.Finish(app);
    ASSERT_EQ(view.shown.size(), 2u);
    EXPECT_EQ(view.shown[0].type, NotificationType::Achievement);
    EXPECT_EQ(view.shown[1].type, NotificationType::DailyQuest);
}

struct FailingView final : IQuestNotificationView {
    int shows = 0;
    engine::Task<> Show(NotificationType, TaskData, int) override {
        ++shows;
        co_await engine::NextFrame();
        throw std::runtime_error("no clip");
    }
};

TEST_F(NotificationsTest, AFailingAnnouncementDoesNotStopTheOnesAfterIt) {
    FailingView failing;
    ShowNotificationCommand command(failing);
    command.ShowNotification(NotificationType::Achievement, *MakeTask({1, EventType::CupHit, {1}}),
                             0);
    command.ShowNotification(NotificationType::Achievement, *MakeTask({2, EventType::CupHit, {1}}),
                             0);
    for (int i = 0; i < 4; ++i) app.Step(0.01f);
    EXPECT_EQ(failing.shows, 2);
    EXPECT_FALSE(command.IsPlaying());
}

// The Ui scene unloads, its container with the command in it, while a banner plays.
TEST_F(NotificationsTest, ACommandGoneMidAnnouncementLeavesItsLoopToEndWithoutIt) {
    const auto a = MakeTask({1, EventType::CupHit, {1}});
    const auto b = MakeTask({2, EventType::CupHit, {1}});
    auto gone = std::make_unique<ShowNotificationCommand>(view);
    gone->ShowNotification(NotificationType::Achievement, *a, 0);
    gone->ShowNotification(NotificationType::Achievement, *b, 0);
    gone.reset();
    view.Finish(app);  // the loop resumes after its command has gone
    EXPECT_EQ(ShownIds(), std::vector<int>{1});

    auto left = std::make_unique<ShowNotificationCommand>(view);
    left->ShowNotification(NotificationType::DailyQuest, *a, 0);
    left.reset();  // this loop's frame goes only with the engine, after the command
}

}  // namespace
