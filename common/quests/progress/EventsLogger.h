#pragma once
// The one entry point through which the game reports what happened; the
// logger advances every achievement and active daily task of that kind.
#include "common/quests/config/AchievementsConfig.h"
#include "common/quests/config/DailyQuestsConfig.h"
#include "common/quests/progress/ProgressCounters.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::Quests {

class IEventsLogger {
public:
    virtual ~IEventsLogger() = default;
    // Counts once. Throws "Not found achievement data from trigger : <type>"
    // (and advances nothing) when no achievement has that trigger.
    virtual void LogEvent(EventType eventType) = 0;
    // Counts once for the tasks that list `parameter`; none is no error.
    virtual void LogEventWithParameter(EventType eventType, int parameter) = 0;
    // Adds `value`, or writes it over the progress where the trigger rewrites.
    virtual void LogEventWithValue(EventType eventType, int value) = 0;
};

class EventsLogger final : public IEventsLogger {
public:
    using Inject = engine::di::Inject<DailyQuestProgressCounter&, AchievementProgressCounter&,
                                      AchievementsConfig&, DailyQuestsConfig&>;
    EventsLogger(DailyQuestProgressCounter& daily, AchievementProgressCounter& achievements,
                 const AchievementsConfig& achievementsConfig,
                 const DailyQuestsConfig& dailyQuestsConfig)
        : _dailyQuestProgressCounter(daily),
          _achievementProgressCounter(achievements),
          _achievementsConfig(achievementsConfig),
          _dailyQuestsConfig(dailyQuestsConfig) {}

    void LogEvent(EventType eventType) override { LogEventWithValue(eventType, 1); }
    void LogEventWithParameter(EventType eventType, int parameter) override;
    void LogEventWithValue(EventType eventType, int value) override;

private:
    DailyQuestProgressCounter& _dailyQuestProgressCounter;
    AchievementProgressCounter& _achievementProgressCounter;
    const AchievementsConfig& _achievementsConfig;
    const DailyQuestsConfig& _dailyQuestsConfig;
    std::vector<const TaskData*> _dailyTasks;  // reused between events
};

}  // namespace QuillonCommon::Quests
