/*
 * Hands ownership of a default-built achievements record and daily-quest record to the save
 * container.
 */
#include "common/quests/progress/QuestRecords.h"

#include <memory>

namespace QuillonCommon::Quests {

void RegisterQuestRecords(SaveSystem::DataContainer& container) {
    container.RegisterSaveable(std::make_unique<AchievementsData>())
        .RegisterSaveable(std::make_unique<DailyQuestData>());
}

}  // namespace QuillonCommon::Quests
