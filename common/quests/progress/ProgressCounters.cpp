/*
 * Applies an event's value to the saved progress and announces the crossing of a target. Both
 * counters share Advanced for the arithmetic and differ in where progress is stored and whether a
 * missing entry is created.
 */
#include "common/quests/progress/ProgressCounters.h"

#include <limits>

namespace QuillonCommon::Quests {

namespace {

// Adding stops at the 32-bit range instead of wrapping.
int Advanced(int progress, int value, bool rewrite) {
    if (rewrite) return value;
    // Summed in 64 bits, since overflow of a signed int is undefined behavior.
    const long long sum = static_cast<long long>(progress) + value;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

void AchievementProgressCounter::IncrementValue(const TaskData& cfg, int value) {
    AchievementData* saved = _provider.TryGetAchievement(cfg.Id);
    if (!saved) saved = &_provider.AddAchievement(cfg.Id, AchievementData{});
    const int old = saved->Value;
    const int target = cfg.TargetOf(saved->Stage);
    saved->Value = Advanced(old, value, cfg.TriggerData.Rewrite);
    // Only the step across the target announces: with target 10, going from 8 to 11 does, from 11
    // to 12 does not.
    if (old < target && saved->Value >= target)
        _showNotificationCommand.ShowNotification(NotificationType::Achievement, cfg, saved->Stage);
}

void DailyQuestProgressCounter::IncrementValue(const TaskData& cfg, int value) {
    QuestData* saved = _provider.TryGetDailyQuest(cfg.Id);
    // Not among the active tasks, so the event is ignored and no entry is created.
    if (!saved) return;
    const int target = cfg.TargetOf(0);
    const int old = saved->Progress;
    saved->Progress = Advanced(old, value, cfg.TriggerData.Rewrite);
    if (old < target && saved->Progress >= target)
        _showNotificationCommand.ShowNotification(NotificationType::DailyQuest, cfg, 0);
}

}  // namespace QuillonCommon::Quests
