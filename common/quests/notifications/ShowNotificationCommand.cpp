/*
 * Queues announcements and plays them one at a time in a coroutine. ShowNotification drops
 * repeats, appends the entry and starts PlayNotification only when no loop is running; a running
 * loop picks up later entries itself. _isPlayable keeps it to a single loop.
 */
#include "common/quests/notifications/ShowNotificationCommand.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace QuillonCommon::Quests {

void ShowNotificationCommand::ShowNotification(NotificationType type, const TaskData& cfg,
                                               int stage) {
    auto& shown = type == NotificationType::Achievement ? _showAchievementNotifications
                                                        : _showDailyNotifications;
    if (std::find(shown.begin(), shown.end(), cfg.Id) != shown.end()) return;
    shown.push_back(cfg.Id);
    _notificationQueue.push_back({cfg, type, stage});
    if (!_isPlayable) {
        // Set before the call: if the loop ends within it, the reset by Idle must come last, or
        // the flag would stay true and later entries would never start.
        _isPlayable = true;
        PlayNotification().Forget();
    }
}

engine::Task<> ShowNotificationCommand::PlayNotification() {
    // The frame's own share of the flag, readable after the command is gone.
    const std::shared_ptr<const bool> alive = _alive;
    // Also when the loop is canceled (the view destroyed), so a later report plays again.
    struct Idle {
        const std::shared_ptr<const bool>& alive;
        bool& playing;
        ~Idle() {
            if (*alive) playing = false;
        }
    } idle{alive, _isPlayable};
    while (*alive && !_notificationQueue.empty()) {
        NotificationData next = std::move(_notificationQueue.front());
        _notificationQueue.pop_front();
        try {
            co_await _questNotificationView.Show(next.Type, std::move(next.Data), next.Stage);
        } catch (const std::exception& e) {
            engine::Log::Error("Quest notification failed: {}", e.what());
        }
    }
}

}  // namespace QuillonCommon::Quests
