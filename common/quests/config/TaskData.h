#pragma once
// One achievement or daily task as authored (Quests/Tasks/<name>.json): its
// texts, the events that advance it, and one target and reward per stage.
// Checked when loaded, so every task has a trigger and a reward per target.
#include <string>
#include <vector>

#include "common/quests/config/EventType.h"
#include "engine/assets/FieldSet.h"

namespace QuillonCommon::Quests {

struct MetaData {
    std::string Name;
    // "{0}" receives the target of the stage shown.
    std::string Description;
    static void Fields(engine::FieldSet<MetaData>& f) {
        f.Add("Name", &MetaData::Name).Add("Description", &MetaData::Description);
    }
};

struct TriggerData {
    Quests::EventType EventType = Quests::EventType::CompleteAchievement;
    // The event's value replaces the progress instead of adding to it.
    bool Rewrite = false;
    // An event logged with a parameter advances the task only when listed
    // here; an absent list is an empty one.
    std::vector<int> Parameters;
    bool HasParameter(int parameter) const;
    static void Fields(engine::FieldSet<TriggerData>& f) {
        f.Add("EventType", &TriggerData::EventType)
            .Add("Rewrite", &TriggerData::Rewrite)
            .Add("Parameters", &TriggerData::Parameters);
    }
};

struct ConditionData {
    int Value = 0;
    static void Fields(engine::FieldSet<ConditionData>& f) {
        f.Add("Value", &ConditionData::Value);
    }
};

struct RewardData {
    // A currency key: "coins" or "keys".
    std::string Type;
    int Amount = 0;
    static void Fields(engine::FieldSet<RewardData>& f) {
        f.Add("Type", &RewardData::Type).Add("Amount", &RewardData::Amount);
    }
};

struct TaskData {
    int Id = 0;
    Quests::MetaData MetaData;
    Quests::TriggerData TriggerData;
    std::vector<Quests::ConditionData> ConditionData;  // one per stage, in stage order
    std::vector<Quests::RewardData> RewardData;        // parallel to ConditionData

    int StageCount() const { return static_cast<int>(ConditionData.size()); }
    // The target of `stage`, the index held to the authored stages.
    int TargetOf(int stage) const;
    // The description with "{0}" replaced by the target of `stage`.
    std::string DescriptionOf(int stage) const;

    static void Fields(engine::FieldSet<TaskData>& f) {
        f.Add("Id", &TaskData::Id)
            .Add("MetaData", &TaskData::MetaData)
            .Add("TriggerData", &TaskData::TriggerData)
            .Add("ConditionData", &TaskData::ConditionData)
            .Add("RewardData", &TaskData::RewardData);
    }
    void Validate(engine::FieldReader& reader) const;
};

// Rejects a reward list holding a currency no mapper pays ("coins", "keys").
void CheckRewards(engine::FieldReader& reader, const std::vector<RewardData>& rewards);

}  // namespace QuillonCommon::Quests
