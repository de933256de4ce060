#pragma once
// The authored achievements (Quests/AchievementsConfig.json), in display
// order. Checked when loaded: ids are unique and every event kind that is
// logged without a parameter has an achievement, since logging one that has
// none fails.
#include <vector>

#include "common/quests/config/TaskData.h"

namespace QuillonCommon::Quests {

class AchievementsConfig {
public:
    std::vector<engine::AssetPtr<TaskData>> TasksData;

    // The first achievement of that trigger; throws std::runtime_error
    // "Not found achievement data from trigger : <type>" when there is none.
    const TaskData& GetAchievementByType(EventType eventType) const;
    // Every achievement of that trigger, in order; may be empty.
    std::vector<const TaskData*> GetAchievementsByType(EventType eventType) const;

    static void Fields(engine::FieldSet<AchievementsConfig>& f) {
        f.Add("TasksData", &AchievementsConfig::TasksData);
    }
    void Validate(engine::FieldReader& reader) const;
};

}  // namespace QuillonCommon::Quests
