#pragma once
// The two saved quest records (Saves/AchievementsData.sav and
// Saves/DailyQuestData.sav), keyed by task id. Read and change them through
// the data providers, which fetch them from the save container on each call.
#include "common/SerializableDictionary.h"
#include "common/save/DataContainer.h"
#include "common/save/SaveableBase.h"

namespace QuillonCommon::Quests {

struct AchievementData {
    int Value = 0;     // progress toward the current stage's target
    int OldValue = 0;  // kept in the file for its readers; always 0
    int Stage = 0;     // stages claimed; equal to the stage count when complete
    static void SavedMembers(SaveSystem::SaveFields<AchievementData>& f) {
        f.Add("Value", &AchievementData::Value)
            .Add("OldValue", &AchievementData::OldValue)
            .Add("Stage", &AchievementData::Stage);
    }
};

class AchievementsData final : public SaveSystem::SaveRecord<AchievementsData> {
public:
    Common::Types::SerializableDictionary<int, AchievementData> Achievements;

    void InitDefaultData() override { Achievements.Clear(); }
    static void SavedMembers(SaveSystem::SaveFields<AchievementsData>& f) {
        f.Add("Achievements", &AchievementsData::Achievements);
    }
};

struct QuestData {
    int Progress = 0;
    bool GettingReward = false;  // the reward was claimed
    static void SavedMembers(SaveSystem::SaveFields<QuestData>& f) {
        f.Add("Progress", &QuestData::Progress).Add("GettingReward", &QuestData::GettingReward);
    }
};

using QuestsById = Common::Types::SerializableDictionary<int, QuestData>;

class DailyQuestData final : public SaveSystem::SaveRecord<DailyQuestData> {
public:
    bool GettingExtraReward = false;
    int RefreshTime = 0;  // Unix seconds; 0 refreshes at the first check
    QuestsById ActiveQuests;
    QuestsById ArchiveQuests;  // the previous period's, as it ended
    int ExtraRewardStep = 0;

    void InitDefaultData() override { *this = DailyQuestData(); }
    static void SavedMembers(SaveSystem::SaveFields<DailyQuestData>& f) {
        f.Add("GettingExtraReward", &DailyQuestData::GettingExtraReward)
            .Add("RefreshTime", &DailyQuestData::RefreshTime)
            .Add("ActiveQuests", &DailyQuestData::ActiveQuests)
            .Add("ArchiveQuests", &DailyQuestData::ArchiveQuests)
            .Add("ExtraRewardStep", &DailyQuestData::ExtraRewardStep);
    }
};

}  // namespace QuillonCommon::Quests

namespace QuillonCommon::Quests {

// Registers both records with the save container, which loads or creates their files.
void RegisterQuestRecords(SaveSystem::DataContainer& container);

}  // namespace QuillonCommon::Quests
