#pragma once
// Replaces the daily tasks once the saved refresh time has come, and tells
// how long the current ones have left. The next refresh is measured from
// the moment of this one; periods missed while the game was closed are not
// caught up.
#include <string>

#include "common/quests/config/DailyQuestsConfig.h"
#include "common/quests/progress/DailyTaskDataProvider.h"
#include "common/quests/progress/QuestClock.h"
#include "common/save/DataContainer.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::Quests {

class DailyQuestRefresh {
public:
    using Inject = engine::di::Inject<SaveSystem::DataContainer&, DailyQuestsConfig&,
                                      DailyTaskDataProvider&, QuestClock&>;
    DailyQuestRefresh(SaveSystem::DataContainer& container, const DailyQuestsConfig& config,
                      DailyTaskDataProvider& tasks, const QuestClock& clock)
        : _dataContainer(container), _config(config), _tasks(tasks), _clock(clock) {}

    // Refreshes when now has reached the refresh time; true when it did. The
    // new tasks are drawn before anything is changed, so a failing draw
    // leaves the period as it was.
    bool RefreshIfDue();
    // Replaces the tasks now, whatever the refresh time.
    void Refresh();
    // Seconds until the refresh, 0 once it is due.
    int SecondsLeft() const;
    // SecondsLeft as "hh:mm:ss".
    std::string TimeLeftText() const;

private:
    SaveSystem::DataContainer& _dataContainer;
    const DailyQuestsConfig& _config;
    DailyTaskDataProvider& _tasks;
    const QuestClock& _clock;
};

}  // namespace QuillonCommon::Quests
