#pragma once
// The banner that announces a reached target: an icon of the task's kind,
// the header "ACHIEVEMENT UNLOCKED" or "MISSION UNLOCKED" and the task's
// description, popping in ("Appear") and back out, then resting ("Empty").
//
//   QuestNotificationView& view = QuestNotificationView::Build(canvasRect, style);
//   ShowNotificationCommand notifications(view);
#include "common/quests/notifications/ShowNotificationCommand.h"
#include "engine/core/Component.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/style/UiStyle.h"

namespace QuillonCommon::Quests {

class QuestNotificationView final : public engine::Component, public IQuestNotificationView {
public:
    static constexpr const char* kAchievementHeader = "ACHIEVEMENT UNLOCKED";
    static constexpr const char* kDailyHeader = "MISSION UNLOCKED";
    static constexpr float kAppearSeconds = 2.4f;

    // The banner at the top of `parent` (a canvas), hidden until shown.
    static QuestNotificationView& Build(engine::ui::RectTransform& parent,
                                        const ::UI::Style::UiStyle& style);

    // Completes once the banner has played.
    engine::Task<> Show(NotificationType type, TaskData data, int stage) override;

    const engine::ui::Label& Header() const { return *_header; }
    const engine::ui::Label& Description() const { return *_description; }
    const engine::ui::Image& DailyIcon() const { return *_dailyIcon; }
    const engine::ui::Image& AchievementIcon() const { return *_achievementIcon; }

private:
    engine::ui::Label* _description = nullptr;
    engine::ui::Label* _header = nullptr;
    engine::Animator* _animator = nullptr;
    engine::ui::Image* _dailyIcon = nullptr;
    engine::ui::Image* _achievementIcon = nullptr;
};

}  // namespace QuillonCommon::Quests
