/*
 * Looks up and changes quest entries inside the saved records. Lookups return pointers into the
 * stored dictionaries, so a caller's writes land directly in the record. The claim methods test
 * and set their flag in one call, which lets the caller pay only on true.
 */
#include "common/quests/progress/DataProviders.h"

#include <stdexcept>
#include <string>

namespace QuillonCommon::Quests {

AchievementData* AchievementDataProvider::TryGetAchievement(int achievementId) const {
    auto& achievements = _dataContainer.GetData<AchievementsData>().Achievements;
    return achievements.ContainsKey(achievementId) ? &achievements.at(achievementId) : nullptr;
}

AchievementData& AchievementDataProvider::AddAchievement(int achievementId,
                                                         const AchievementData& data) {
    // Returns the stored copy rather than the argument, so later changes must go through the
    // returned reference.
    auto& achievements = _dataContainer.GetData<AchievementsData>().Achievements;
    if (achievements.ContainsKey(achievementId))
        throw std::runtime_error("Achievement : " + std::to_string(achievementId) +
                                 " already exist");
    achievements.Add(achievementId, data);
    return achievements.at(achievementId);
}

QuestData* DailyQuestsDataProvider::TryGetDailyQuest(int questId) const {
    auto& active = Data().ActiveQuests;
    return active.ContainsKey(questId) ? &active.at(questId) : nullptr;
}

bool DailyQuestsDataProvider::TryGetReward(int questId) {
    QuestData* quest = TryGetDailyQuest(questId);
    if (!quest || quest->GettingReward) return false;
    quest->GettingReward = true;
    return true;
}

bool DailyQuestsDataProvider::TryGetExtraReward() {
    DailyQuestData& data = Data();
    if (data.GettingExtraReward) return false;
    data.GettingExtraReward = true;
    ++data.ExtraRewardStep;
    // With three rewards the steps run 0, 1, 2, then 3 exceeds 2 and becomes 0. The cast to int
    // keeps an empty list at -1 instead of a huge unsigned value, so the step stays 0.
    if (data.ExtraRewardStep > static_cast<int>(_config.ExtraReward.size()) - 1)
        data.ExtraRewardStep = 0;
    return true;
}

}  // namespace QuillonCommon::Quests
