#pragma once
// What the daily-quest window draws: a snapshot of the period's tasks with
// their texts, targets and rewards, taken by the daily-quest service.
#include <string>
#include <vector>

#include "common/quests/config/TaskData.h"

namespace QuillonCommon::Quests {

struct QuestItemData {
    std::string Name;
    std::string Description;  // with its target in place of "{0}"
    RewardData Reward;
    int Progress = 0;
    int Target = 0;
    bool IsGettingReward = false;  // the reward was claimed
    int QuestId = 0;
};

struct DailyQuestWindowData {
    int RefreshTime = 0;  // Unix seconds
    RewardData ExtraReward;
    std::vector<QuestItemData> QuestItems;
    int CompletedQuests = 0;  // items whose progress reached the target
    bool GettingExtraReward = false;
};

}  // namespace QuillonCommon::Quests
