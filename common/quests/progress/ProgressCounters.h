#pragma once
// Turn an event's value into saved progress and announce a target the
// moment it is reached. Progress is stored beyond the target, uncapped.
#include "common/quests/config/TaskData.h"
#include "common/quests/notifications/ShowNotificationCommand.h"
#include "common/quests/progress/DataProviders.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::Quests {

class AbstractProgressCounter {
public:
    explicit AbstractProgressCounter(ShowNotificationCommand& notifications)
        : _showNotificationCommand(notifications) {}
    virtual ~AbstractProgressCounter() = default;

    void UpdateValue(const TaskData& cfg) { IncrementValue(cfg, 1); }
    void UpdateOnValue(const TaskData& cfg, int value) { IncrementValue(cfg, value); }
    // Adds `value`, or writes it over the progress when the trigger rewrites.
    virtual void IncrementValue(const TaskData& cfg, int value) = 0;

protected:
    ShowNotificationCommand& _showNotificationCommand;
};

// Counts against the current stage's target (the last one once complete);
// creates the saved object on the first event.
class AchievementProgressCounter final : public AbstractProgressCounter {
public:
    using Inject = engine::di::Inject<ShowNotificationCommand&, AchievementDataProvider&>;
    AchievementProgressCounter(ShowNotificationCommand& notifications,
                               AchievementDataProvider& provider)
        : AbstractProgressCounter(notifications), _provider(provider) {}
    void IncrementValue(const TaskData& cfg, int value) override;

private:
    AchievementDataProvider& _provider;
};

// Counts only the current period's tasks, also after their reward is claimed.
class DailyQuestProgressCounter final : public AbstractProgressCounter {
public:
    using Inject = engine::di::Inject<ShowNotificationCommand&, DailyQuestsDataProvider&>;
    DailyQuestProgressCounter(ShowNotificationCommand& notifications,
                              DailyQuestsDataProvider& provider)
        : AbstractProgressCounter(notifications), _provider(provider) {}
    void IncrementValue(const TaskData& cfg, int value) override;

private:
    DailyQuestsDataProvider& _provider;
};

}  // namespace QuillonCommon::Quests
