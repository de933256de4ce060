/*
 * Routes a game event to the achievement counter first and then to the daily counter. Daily tasks
 * are looked up in the whole config; the daily counter itself skips those outside the current
 * period.
 */
#include "common/quests/progress/EventsLogger.h"

namespace QuillonCommon::Quests {

void EventsLogger::LogEventWithValue(EventType eventType, int value) {
    // The lookup comes before any counting, so when it throws, daily progress is unchanged too.
    _achievementProgressCounter.IncrementValue(_achievementsConfig.GetAchievementByType(eventType),
                                               value);
    if (_dailyQuestsConfig.TryGetTasksByEventType(_dailyTasks, eventType))
        for (const TaskData* task : _dailyTasks)
            _dailyQuestProgressCounter.IncrementValue(*task, value);
}

// The parameter only selects tasks; each match advances by 1, whatever the parameter's value.
void EventsLogger::LogEventWithParameter(EventType eventType, int parameter) {
    for (const TaskData* achievement : _achievementsConfig.GetAchievementsByType(eventType))
        if (achievement->TriggerData.HasParameter(parameter))
            _achievementProgressCounter.IncrementValue(*achievement, 1);
    if (_dailyQuestsConfig.TryGetTasksByEventType(_dailyTasks, eventType))
        for (const TaskData* task : _dailyTasks)
            if (task->TriggerData.HasParameter(parameter))
                _dailyQuestProgressCounter.IncrementValue(*task, 1);
}

}  // namespace QuillonCommon::Quests
