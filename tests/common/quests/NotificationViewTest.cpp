// The announcement banner: the header and icon of the kind, the stage's
// description, and one banner after another when driven by the queue.
#include <gtest/gtest.h>

#include "common/quests/notifications/QuestNotificationView.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "tests/common/quests/QuestFixture.h"

namespace {

using namespace quest_tests;

// The order of the members matters: the scene comes from the engine, and the view's initializer
// uses both the scene and the style, so it has to follow them.
struct NotificationViewTest : ::testing::Test {
    engine::Engine app;
    engine::Scene& scene = app.scenes().CreateScene("Ui");
    UI::Style::UiStyle style;
    QuestNotificationView& view = [this]() -> QuestNotificationView& {
        engine::ui::RectTransform& canvas = engine::ui::CreateUiObject(scene, "Canvas");
        canvas.gameObject().AddComponent<engine::ui::Canvas>();
        return QuestNotificationView::Build(canvas, style);
    }();
    // The two stages have different targets, so the number in "Reach 5" or "Reach 10" tells which
    // stage was shown.
    std::shared_ptr<TaskData> task = MakeTask({1, EventType::CupHit, {5, 10}});

    // Advances in steps of 0.1 seconds and rounds up to a whole step: Play(0.25f) makes three, at
    // 0, 0.1 and 0.2.
    void Play(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) app.Step(0.1f);
    }
    static bool Active(const engine::ui::Image& icon) { return icon.gameObject().ActiveSelf(); }
};

TEST_F(NotificationViewTest, EachKindShowsItsHeaderIconAndTheStagesTarget) {
    struct Case {
        NotificationType type;
        int stage;
        const char* header;
        bool achievementIcon;
        const char* description;
    };
    // Stage 7 lies beyond the task's two stages, and the last target, 10, is shown instead of
    // reading past the end.
    const Case cases[] = {
        {NotificationType::Achievement, 1, "ACHIEVEMENT UNLOCKED", true, "Reach 10"},
        {NotificationType::Achievement, 7, "ACHIEVEMENT UNLOCKED", true, "Reach 10"},
        {NotificationType::DailyQuest, 0, "MISSION UNLOCKED", false, "Reach 5"},
    };
    for (const Case& c : cases) {
        bool done = false;
        // Header, description and icons are checked before any step, so Show() must set them at
        // once.
        view.Show(c.type, *task, c.stage).Then([&] { done = true; });
        EXPECT_EQ(view.Header().text, c.header);
        EXPECT_EQ(view.Description().text, c.description);
        EXPECT_EQ(Active(view.AchievementIcon()), c.achievementIcon);
        EXPECT_EQ(Active(view.DailyIcon()), !c.achievementIcon);
        // Stops half a second short of the banner's time, when it must still be playing; the next
        // second carries it past the end.
        Play(QuestNotificationView::kAppearSeconds - 0.5f);
        EXPECT_FALSE(done);
        Play(1.0f);
        EXPECT_TRUE(done);
    }
}

TEST_F(NotificationViewTest, TheQueuePlaysBannersOneAfterAnother) {
    ShowNotificationCommand notifications(view);
    notifications.ShowNotification(NotificationType::Achievement, *task, 0);
    // The pointer to this task is a temporary that ends with the statement, long before its banner
    // plays, so the queue cannot rely on the caller to keep it.
    notifications.ShowNotification(NotificationType::DailyQuest,
                                   *MakeTask({2, EventType::CupHit, {3}}), 0);
    EXPECT_EQ(view.Header().text, "ACHIEVEMENT UNLOCKED");
    // The extra 0.3 seconds give the first banner time to end and the queue a few frames to start
    // the next.
    Play(QuestNotificationView::kAppearSeconds + 0.3f);
    EXPECT_EQ(view.Header().text, "MISSION UNLOCKED");
    EXPECT_EQ(view.Description().text, "Reach 3");
    Play(QuestNotificationView::kAppearSeconds + 0.3f);
    EXPECT_FALSE(notifications.IsPlaying());
}

}  // namespace
