/*
 * Finds achievements by walking TasksData in its authored order. Both lookups dereference each
 * entry without a null check, which Validate makes possible by rejecting null entries at load.
 */
#include "common/quests/config/AchievementsConfig.h"

#include <stdexcept>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/assets/FieldReader.h"

namespace QuillonCommon::Quests {

const TaskData& AchievementsConfig::GetAchievementByType(EventType eventType) const {
    for (const auto& task : TasksData)
        if (task->TriggerData.EventType == eventType) return *task;
    throw std::runtime_error("Not found achievement data from trigger : " +
                             EventTypeName(eventType));
}

std::vector<const TaskData*> AchievementsConfig::GetAchievementsByType(EventType eventType) const {
    std::vector<const TaskData*> found;
    for (const auto& task : TasksData)
        if (task->TriggerData.EventType == eventType) found.push_back(task.get());
    return found;
}

void AchievementsConfig::Validate(engine::FieldReader& reader) const {
    auto at = reader.Field("TasksData");
    std::unordered_set<int> ids;
    std::unordered_set<EventType> used;
    for (size_t i = 0; i < TasksData.size(); ++i) {
        auto element = reader.Element(i);
        // The lines below dereference the entry, so they depend on Fail not returning.
        if (!TasksData[i]) reader.Fail("null is not an achievement");
        // Saved progress is keyed by the id.
        if (!ids.insert(TasksData[i]->Id).second)
            reader.Fail(fmt::format("id {} is used by an earlier achievement", TasksData[i]->Id));
        used.insert(TasksData[i]->TriggerData.EventType);
    }
    // Runs after the loop, when the triggers of the whole list are known. One achievement per
    // logged kind is enough; TestType and TestType1 are not in the logged list and may go without.
    for (EventType logged : kLoggedEventTypes)
        if (!used.contains(logged))
            reader.Fail("no achievement counts " + EventTypeName(logged) +
                        ", which the game logs: logging it would fail");
}

}  // namespace QuillonCommon::Quests
