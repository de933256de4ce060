#pragma once
// Pay a quest reward once: each command checks and marks the saved state
// before paying, so a second tap, in the same frame too, pays nothing. The
// two positions are the reward's place in the window; they are not used.
#include <glm/glm.hpp>

#include "common/quests/config/TaskData.h"
#include "common/quests/progress/DataProviders.h"
#include "common/quests/rewards/CurrencyMappers.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::Quests {

class IClaimCommand {
public:
    virtual ~IClaimCommand() = default;
    virtual void Execute(const TaskData& data, glm::vec2 from, glm::vec2 to) = 0;
};

class IClaimExtraRewardCommand {
public:
    virtual ~IClaimExtraRewardCommand() = default;
    virtual void Execute(const RewardData& rewardData, glm::vec2 from, glm::vec2 to) = 0;
};

// Pays the current stage's reward, then starts the next stage from 0. Only
// a reached target of a stage not yet claimed pays; otherwise nothing
// happens. Throws std::runtime_error "Not found saved data from achievement
// <id>" for an achievement without saved progress.
class ClaimAchievementRewardCommand final : public IClaimCommand {
public:
    using Inject = engine::di::Inject<AchievementDataProvider&, CurrencyContentMapper&>;
    ClaimAchievementRewardCommand(AchievementDataProvider& provider,
                                  const CurrencyContentMapper& mapper)
        : _provider(provider), _mapper(mapper) {}
    void Execute(const TaskData& data, glm::vec2 from, glm::vec2 to) override;

private:
    AchievementDataProvider& _provider;
    const CurrencyContentMapper& _mapper;
};

// Pays an active, unclaimed daily task's reward.
class ClaimDailyQuestRewardCommand final : public IClaimCommand {
public:
    using Inject = engine::di::Inject<DailyQuestsDataProvider&, CurrencyContentMapper&>;
    ClaimDailyQuestRewardCommand(DailyQuestsDataProvider& provider,
                                 const CurrencyContentMapper& mapper)
        : _provider(provider), _mapper(mapper) {}
    void Execute(const TaskData& data, glm::vec2 from, glm::vec2 to) override;

private:
    DailyQuestsDataProvider& _provider;
    const CurrencyContentMapper& _mapper;
};

// Pays the shown extra reward once per period.
class ClaimExtraRewardCommand final : public IClaimExtraRewardCommand {
public:
    using Inject = engine::di::Inject<DailyQuestsDataProvider&, CurrencyContentMapper&>;
    ClaimExtraRewardCommand(DailyQuestsDataProvider& provider, const CurrencyContentMapper& mapper)
        : _provider(provider), _mapper(mapper) {}
    void Execute(const RewardData& rewardData, glm::vec2 from, glm::vec2 to) override;

private:
    DailyQuestsDataProvider& _provider;
    const CurrencyContentMapper& _mapper;
};

}  // namespace QuillonCommon::Quests
