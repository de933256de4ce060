#pragma once
// The only readers and writers of the saved quest records. Nothing is
// cached: each call fetches the record from the save container, which may
// have replaced it when it loaded its file.
#include "common/quests/config/DailyQuestsConfig.h"
#include "common/quests/progress/QuestRecords.h"
#include "common/save/DataContainer.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::Quests {

class AchievementDataProvider {
public:
    using Inject = engine::di::Inject<SaveSystem::DataContainer&>;
    explicit AchievementDataProvider(SaveSystem::DataContainer& container)
        : _dataContainer(container) {}

    // The stored object, or null when the achievement has none yet.
    AchievementData* TryGetAchievement(int achievementId) const;
    // Throws std::runtime_error "Achievement : <id> already exist".
    AchievementData& AddAchievement(int achievementId, const AchievementData& data);

private:
    SaveSystem::DataContainer& _dataContainer;
};

class DailyQuestsDataProvider {
public:
    using Inject = engine::di::Inject<SaveSystem::DataContainer&, DailyQuestsConfig&>;
    DailyQuestsDataProvider(SaveSystem::DataContainer& container, const DailyQuestsConfig& config)
        : _dataContainer(container), _config(config) {}

    // The active task's object, or null when it is not among the period's.
    QuestData* TryGetDailyQuest(int questId) const;
    // Marks an active, unclaimed task claimed; false (nothing changed) otherwise.
    bool TryGetReward(int questId);
    // Marks the period's extra reward claimed and moves to the next step,
    // wrapping after the last; false (nothing changed) when already claimed.
    bool TryGetExtraReward();

private:
    DailyQuestData& Data() const { return _dataContainer.GetData<DailyQuestData>(); }

    SaveSystem::DataContainer& _dataContainer;
    const DailyQuestsConfig& _config;
};

}  // namespace QuillonCommon::Quests
