/*
 * Finds daily tasks by id or by trigger by walking the categories, and checks the configuration at
 * load so that these walks can dereference each task directly. Validate takes one category at a
 * time: its items first, then the sum of their weights, then Size. Size comes last because
 * DrawableCount adds in int, which needs weights already known to fit.
 */
#include "common/quests/config/DailyQuestsConfig.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/assets/FieldReader.h"

namespace QuillonCommon::Quests {

// Counts the items whose running sum has reached 1. Weights 0, 0, 3, 0 give sums 0, 0, 3, 3, so
// two items count: the leading zeros are out of reach, while the zero after the 3 is not.
int CategoryData::DrawableCount() const {
    int sum = 0, drawable = 0;
    for (const auto& item : Items) {
        sum += item.Weight;
        if (sum >= 1) ++drawable;
    }
    return drawable;
}

// Ids are unique across the categories once validated, so the first match is the sole one.
const TaskData& DailyQuestsConfig::GetTaskById(int taskId) const {
    for (const auto& category : Categories)
        for (const auto& item : category.Items)
            if (item.TaskData->Id == taskId) return *item.TaskData;
    throw std::runtime_error("Not found data from daily task : " + std::to_string(taskId));
}

bool DailyQuestsConfig::TryGetTasksByEventType(std::vector<const TaskData*>& datas,
                                               EventType eventType) const {
    // Cleared first, so results of an earlier call do not mix with these when the caller reuses
    // the vector.
    datas.clear();
    for (const auto& category : Categories)
        for (const auto& item : category.Items)
            if (item.TaskData->TriggerData.EventType == eventType)
                datas.push_back(item.TaskData.get());
    return !datas.empty();
}

void DailyQuestsConfig::Validate(engine::FieldReader& reader) const {
    {
        auto at = reader.Field("Categories");
        // Declared outside the category loop, so a task repeated in another category is caught as
        // well as one repeated in the same.
        std::unordered_set<int> ids;
        for (size_t c = 0; c < Categories.size(); ++c) {
            auto category = reader.Element(c);
            const CategoryData& data = Categories[c];
            {
                auto items = reader.Field("Items");
                for (size_t i = 0; i < data.Items.size(); ++i) {
                    auto element = reader.Element(i);
                    const CategoryItemData& item = data.Items[i];
                    // With no negative weight the running sum cannot fall, so items after the
                    // first drawable one are drawable too.
                    if (item.Weight < 0) {
                        auto weight = reader.Field("Weight");
                        reader.Fail(fmt::format("weight {} is negative", item.Weight));
                    }
                    auto task = reader.Field("TaskData");
                    if (!item.TaskData) reader.Fail("null is not a task");
                    // The period's tasks are keyed by id: a second one could never be stored.
                    if (!ids.insert(item.TaskData->Id).second)
                        reader.Fail(
                            fmt::format("task {} is listed earlier already: drawing it "
                                        "twice would fail",
                                        item.TaskData->Id));
                }
                // A draw sums a category's weights in an int.
                int64_t total = 0;
                // Added in 64 bits so that the check itself cannot overflow: 2147483647 and 1 give
                // 2147483648, which is rejected.
                for (const CategoryItemData& item : data.Items) total += item.Weight;
                if (total > std::numeric_limits<int>::max())
                    reader.Fail(fmt::format("the weights sum to {}, more than {}", total,
                                            std::numeric_limits<int>::max()));
            }
            auto size = reader.Field("Size");
            if (data.Size < 0) reader.Fail(fmt::format("{} is negative", data.Size));
            // Weights 0 and 5 leave one drawable item, so a Size of 2 is rejected. A Size of 0
            // passes even with no items.
            if (data.Size > data.DrawableCount())
                reader.Fail(fmt::format("{} is more than the {} items a draw can reach", data.Size,
                                        data.DrawableCount()));
        }
    }
    auto at = reader.Field("ExtraReward");
    if (ExtraReward.empty()) reader.Fail("at least one extra reward is needed");
    CheckRewards(reader, ExtraReward);
}

}  // namespace QuillonCommon::Quests
