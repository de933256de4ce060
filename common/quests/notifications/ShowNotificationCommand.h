#pragma once
// Announces reached targets one after another on the notification view, in
// the order reported; a task is announced at most once per kind in a run.
#include <deque>
#include <memory>
#include <vector>

#include "common/quests/config/TaskData.h"
#include "engine/async/Task.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::Quests {

enum class NotificationType : int32_t { Achievement = 0, DailyQuest = 1 };

struct NotificationData {
    TaskData Data;
    NotificationType Type = NotificationType::Achievement;
    int Stage = 0;  // the stage whose target was reached; 0 for daily tasks
};

// What plays one announcement; the task completes when it has played.
class IQuestNotificationView {
public:
    virtual ~IQuestNotificationView() = default;
    virtual engine::Task<> Show(NotificationType type, TaskData data, int stage) = 0;
};

class ShowNotificationCommand {
public:
    using Inject = engine::di::Inject<IQuestNotificationView&>;
    explicit ShowNotificationCommand(IQuestNotificationView& view) : _questNotificationView(view) {}
    // A playing loop outlives the command when its scene goes mid-announcement
    // (its frame is destroyed later, with the scheduler); it then stops
    // without touching the command.
    ~ShowNotificationCommand() { *_alive = false; }
    ShowNotificationCommand(const ShowNotificationCommand&) = delete;
    ShowNotificationCommand& operator=(const ShowNotificationCommand&) = delete;

    // Queues the announcement unless this task was announced in this kind
    // already, and starts playing when idle.
    void ShowNotification(NotificationType type, const TaskData& cfg, int stage);
    bool IsPlaying() const { return _isPlayable; }

private:
    // A failing announcement is logged and the next one plays.
    engine::Task<> PlayNotification();

    std::deque<NotificationData> _notificationQueue;
    std::vector<int> _showAchievementNotifications;
    std::vector<int> _showDailyNotifications;
    IQuestNotificationView& _questNotificationView;
    bool _isPlayable = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuillonCommon::Quests
