/*
 * Joins the saved daily quests with their configuration into a snapshot for the window, and
 * replaces the quests when a tick finds them due or the window asks for it. Both paths go through
 * DailyQuestRefresh and redraw only an open window, since ShowWindow collects its own data.
 */
#include "common/quests/services/DailyQuestService.h"

#include <exception>

#include "common/quests/progress/QuestRecords.h"
#include "engine/core/Log.h"

namespace QuillonCommon::Quests {

void DailyQuestService::Initialize() {
    _broadcaster.OnTick.Subscribe(this, &DailyQuestService::OnTick);
    _dailyQuestWindow.RefreshQuests.Subscribe(this,
                                              &DailyQuestService::DailyQuestWindowOnRefreshQuests);
}

// Mirrors Initialize: both events were given `this`, so they must let go of it before the service
// is destroyed.
void DailyQuestService::Dispose() {
    _broadcaster.OnTick.Unsubscribe(this, &DailyQuestService::OnTick);
    _dailyQuestWindow.RefreshQuests.Unsubscribe(
        this, &DailyQuestService::DailyQuestWindowOnRefreshQuests);
}

void DailyQuestService::ShowWindow() {
    _dailyQuestWindow.ShowWithData(CollectDataFromWindow());
}

DailyQuestWindowData DailyQuestService::CollectDataFromWindow() const {
    const auto& saved = _dataContainer.GetData<DailyQuestData>();
    DailyQuestWindowData data;
    for (const auto& [id, quest] : saved.ActiveQuests) {
        const TaskData& task = _config.GetTaskById(id);
        // Only the first condition and the first reward are used, so a daily task needs at least
        // one of each.
        const int target = task.ConditionData[0].Value;
        data.QuestItems.push_back({task.MetaData.Name, task.DescriptionOf(0), task.RewardData[0],
                                   quest.Progress, target, quest.GettingReward, task.Id});
        // Counts by progress alone, claimed or not: 5 of 5 counts, 4 of 5 does not.
        if (quest.Progress >= target) ++data.CompletedQuests;
    }
    data.RefreshTime = saved.RefreshTime;
    data.GettingExtraReward = saved.GettingExtraReward;
    // A step the file holds beyond the authored ones offers the first.
    const size_t step = static_cast<size_t>(saved.ExtraRewardStep);
    // With three authored rewards, step 2 gives the third and step 3 goes back to the first. The
    // list must hold at least one.
    data.ExtraReward = _config.ExtraReward[step < _config.ExtraReward.size() ? step : 0];
    return data;
}

void DailyQuestService::RefreshQuests() {
    _refresh.Refresh();
    RedrawIfOpen();
}

void DailyQuestService::OnTick() {
    // A tick cannot answer a failure, so it is logged and the period stays as it was.
    try {
        if (_refresh.RefreshIfDue()) RedrawIfOpen();
    } catch (const std::exception& e) {
        engine::Log::Error("The daily quests were not refreshed: {}", e.what());
    }
}

void DailyQuestService::RedrawIfOpen() {
    if (_dailyQuestWindow.IsOpened()) _dailyQuestWindow.UpdateWindowData(CollectDataFromWindow());
}

}  // namespace QuillonCommon::Quests
