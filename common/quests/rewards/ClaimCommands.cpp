#include "common/quests/rewards/ClaimCommands.h"

#include <stdexcept>
#include <string>

namespace QuillonCommon::Quests {

void ClaimAchievementRewardCommand::Execute(const TaskData& data, glm::vec2, glm::vec2) {
    AchievementData* saved = _provider.TryGetAchievement(data.Id);
    if (!saved)
        throw std::runtime_error("Not found saved data from achievement " +
                                 std::to_string(data.Id));
    // A complete achievement has no stage left to pay, and an unreached
    // target is no claim: a second tap before the window updates lands here.
    if (saved->Stage < 0 || saved->Stage >= data.StageCount() ||
        saved->Value < data.TargetOf(saved->Stage))
        return;
    _mapper.ApplyContent(data.RewardData[saved->Stage]);
    saved->Value = 0;
    ++saved->Stage;
}

void ClaimDailyQuestRewardCommand::Execute(const TaskData& data, glm::vec2, glm::vec2) {
    if (_provider.TryGetReward(data.Id)) _mapper.ApplyContent(data.RewardData[0]);
}

void ClaimExtraRewardCommand::Execute(const RewardData& rewardData, glm::vec2, glm::vec2) {
    if (_provider.TryGetExtraReward()) _mapper.ApplyContent(rewardData);
}

}  // namespace QuillonCommon::Quests
