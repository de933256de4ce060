/*
 * Turns a stage index into the target and text to show, and checks an authored task at load. The
 * stage lookups count on what Validate enforces: at least one stage, and as many rewards as
 * targets, so that one index serves both lists.
 */
#include "common/quests/config/TaskData.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/profile/Currencies.h"
#include "engine/assets/FieldReader.h"

namespace QuillonCommon::Quests {

std::string EventTypeName(EventType type) {
    for (const auto& [value, name] : engine::EnumNames<EventType>::kNames)
        if (value == type) return std::string(name);
    return std::to_string(static_cast<int32_t>(type));
}

bool TriggerData::HasParameter(int parameter) const {
    return std::find(Parameters.begin(), Parameters.end(), parameter) != Parameters.end();
}

int TaskData::TargetOf(int stage) const {
    // With three stages, stage 3 gives index 2 and stage -1 gives index 0. An empty list would
    // make the upper bound -1, which std::clamp does not allow.
    return ConditionData[std::clamp(stage, 0, StageCount() - 1)].Value;
}

std::string TaskData::DescriptionOf(int stage) const {
    std::string text = MetaData.Description;
    const std::string target = std::to_string(TargetOf(stage));
    // The search resumes behind the inserted number. With target 25, "Hit {0} cups" is matched at
    // 4, becomes "Hit 25 cups", and the search goes on from 6.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at)) {
        text.replace(at, 3, target);
        at += target.size();
    }
    return text;
}

// The caller opens the list's field on the reader first, since the elements are addressed from
// there. The match is exact, and Currencies::REWARD is rejected too.
void CheckRewards(engine::FieldReader& reader, const std::vector<RewardData>& rewards) {
    for (size_t i = 0; i < rewards.size(); ++i) {
        auto element = reader.Element(i);
        auto type = reader.Field("Type");
        if (rewards[i].Type != UserProfile::Currencies::COINS &&
            rewards[i].Type != UserProfile::Currencies::KEYS)
            reader.Fail("unknown currency '" + rewards[i].Type + "' (known: coins, keys)");
    }
}

void TaskData::Validate(engine::FieldReader& reader) const {
    {
        auto at = reader.Field("ConditionData");
        if (ConditionData.empty()) reader.Fail("a task needs at least one stage with a target");
        for (size_t i = 0; i < ConditionData.size(); ++i) {
            auto element = reader.Element(i);
            auto value = reader.Field("Value");
            // A target of 0 counts as reached before any event, so it is never announced.
            if (ConditionData[i].Value < 1)
                reader.Fail(fmt::format("target {} is below 1", ConditionData[i].Value));
        }
    }
    auto at = reader.Field("RewardData");
    CheckRewards(reader, RewardData);
    // As the target list is not empty by now, equal sizes also rule out an empty reward list.
    if (RewardData.size() != ConditionData.size())
        reader.Fail(
            fmt::format("{} rewards for {} stages: every stage needs one target and one "
                        "reward",
                        RewardData.size(), ConditionData.size()));
}

}  // namespace QuillonCommon::Quests
