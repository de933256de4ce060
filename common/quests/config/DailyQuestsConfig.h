#pragma once
// The authored daily quests (Quests/DailyQuestsConfig.json): the refresh
// interval, the weighted categories the period's tasks are drawn from, and
// the extra reward's steps. Checked when loaded so that every draw ends and
// succeeds: no negative weight, a category's weights summing to at most
// 2147483647, at least Size drawable items per category (an item is drawable
// when the weights up to and including it sum to 1 or more), no task listed
// twice, and at least one extra-reward step.
#include <vector>

#include "common/quests/config/TaskData.h"

namespace QuillonCommon::Quests {

struct CategoryItemData {
    int Weight = 0;
    engine::AssetPtr<Quests::TaskData> TaskData;
    static void Fields(engine::FieldSet<CategoryItemData>& f) {
        f.Add("Weight", &CategoryItemData::Weight).Add("TaskData", &CategoryItemData::TaskData);
    }
};

struct CategoryData {
    int Size = 0;  // distinct tasks drawn at each refresh
    std::vector<CategoryItemData> Items;
    // How many items a draw can ever reach.
    int DrawableCount() const;
    static void Fields(engine::FieldSet<CategoryData>& f) {
        f.Add("Size", &CategoryData::Size).Add("Items", &CategoryData::Items);
    }
};

class DailyQuestsConfig {
public:
    int RefreshInterval = 86400;  // seconds, at most a year
    std::vector<CategoryData> Categories;
    std::vector<RewardData> ExtraReward;

    // Throws std::runtime_error "Not found data from daily task : <id>".
    const TaskData& GetTaskById(int taskId) const;
    // Every item's task of that trigger, category by category, in order (a
    // task in two categories twice); false and `datas` empty when none.
    bool TryGetTasksByEventType(std::vector<const TaskData*>& datas, EventType eventType) const;

    static void Fields(engine::FieldSet<DailyQuestsConfig>& f) {
        f.Add("RefreshInterval", &DailyQuestsConfig::RefreshInterval,
              engine::ValueRange{1, 31536000})
            .Add("Categories", &DailyQuestsConfig::Categories)
            .Add("ExtraReward", &DailyQuestsConfig::ExtraReward);
    }
    void Validate(engine::FieldReader& reader) const;
};

}  // namespace QuillonCommon::Quests
