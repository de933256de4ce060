/*
 * Draws a new period's daily tasks by weight. GetTasks runs DrawCategory for each configured
 * category and gives every drawn task a blank QuestData under its id; the saved record is not
 * touched here.
 */
#include "common/quests/progress/DailyTaskDataProvider.h"

#include <algorithm>
#include <stdexcept>

namespace QuillonCommon::Quests {

namespace {

bool Drawn(const std::vector<const TaskData*>& drawn, const TaskData* task) {
    return std::find(drawn.begin(), drawn.end(), task) != drawn.end();
}

}  // namespace

std::vector<const TaskData*> DailyTaskDataProvider::DrawCategory(const CategoryData& category) {
    const auto& items = category.Items;
    if (static_cast<int>(items.size()) < category.Size)
        throw std::runtime_error("Not enough tasks in the category");
    int total = 0;
    for (const auto& item : items) total += item.Weight;

    std::vector<const TaskData*> drawn;
    while (static_cast<int>(drawn.size()) < category.Size) {
        const double r = _random.Range(1.0f, static_cast<float>(total));
        const CategoryItemData* hit = nullptr;
        const CategoryItemData* firstReachable = nullptr;
        int sum = 0;
        // With weights 2, 3 and 5, r = 4.2 passes the first item (sum 2) and hits the second (sum
        // 5). If the second is already drawn, the third (sum 10) is taken. If r = 7 and the third
        // is drawn, nothing is hit and the draw wraps to the first undrawn item.
        for (const auto& item : items) {
            sum += item.Weight;
            // Leading items of weight 0 have a running sum below 1, so they must not become the
            // wrap target either.
            if (sum < 1 || Drawn(drawn, item.TaskData.get())) continue;
            if (!firstReachable) firstReachable = &item;
            if (sum >= r) {
                hit = &item;
                break;
            }
        }
        // Past the last reachable undrawn item: wrap to the first one.
        if (!hit) hit = firstReachable;
        if (!hit) throw std::runtime_error("Not enough tasks in the category");
        drawn.push_back(hit->TaskData.get());
    }
    return drawn;
}

QuestsById DailyTaskDataProvider::GetTasks(const QuestsById*) {
    QuestsById tasks;
    for (const auto& category : _config.Categories)
        for (const TaskData* task : DrawCategory(category)) tasks.Add(task->Id, QuestData{});
    return tasks;
}

}  // namespace QuillonCommon::Quests
