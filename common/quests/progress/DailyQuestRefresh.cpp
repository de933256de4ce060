/*
 * Moves the saved daily-quest record to its next period and reports the time left, reading the
 * record and the clock afresh on each call.
 */
#include "common/quests/progress/DailyQuestRefresh.h"

#include <algorithm>
#include <utility>

#include "common/DateTimeExtensions.h"
#include "common/quests/progress/QuestRecords.h"

namespace QuillonCommon::Quests {

bool DailyQuestRefresh::RefreshIfDue() {
    if (_clock.Now() < _dataContainer.GetData<DailyQuestData>().RefreshTime) return false;
    Refresh();
    return true;
}

void DailyQuestRefresh::Refresh() {
    auto& data = _dataContainer.GetData<DailyQuestData>();
    const int now = _clock.Now();
    QuestsById drawn = _tasks.GetTasks(&data.ActiveQuests);
    data.GettingExtraReward = false;
    // Counted from now, not from the old due time: a refresh at 1000 with an interval of 600 sets
    // 1600, however late it came.
    data.RefreshTime = now + _config.RefreshInterval;
    // Must precede the move below, which overwrites the ending period's progress. ExtraRewardStep
    // is left alone and carries over.
    data.ArchiveQuests = data.ActiveQuests;
    data.ActiveQuests = std::move(drawn);
}

int DailyQuestRefresh::SecondsLeft() const {
    return std::max(0, _dataContainer.GetData<DailyQuestData>().RefreshTime - _clock.Now());
}

std::string DailyQuestRefresh::TimeLeftText() const {
    return Common::Extensions::DateTimeExtensions::ToHhMmSs(SecondsLeft());
}

}  // namespace QuillonCommon::Quests
