#pragma once
// The draw of a period's daily tasks: from each category, in order, Size
// distinct tasks with chances by weight (r uniform in [1, sum of weights],
// the first item whose running weight reaches r). When r falls on a task
// drawn already, the next undrawn reachable item is taken, wrapping to the
// list's start, so every pass draws one task and the draw always ends.
#include <vector>

#include "common/quests/config/DailyQuestsConfig.h"
#include "common/quests/progress/QuestRecords.h"
#include "engine/core/Random.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::Quests {

class DailyTaskDataProvider {
public:
    using Inject = engine::di::Inject<DailyQuestsConfig&>;
    explicit DailyTaskDataProvider(const DailyQuestsConfig& config,
                                   engine::Random& random = engine::Random::Shared())
        : _config(config), _random(random) {}

    // The new period's tasks, category by category, each fresh. The previous
    // period's are received but do not change the draw. Throws
    // std::runtime_error "Not enough tasks in the category" for a category
    // with fewer reachable items than its Size, and the dictionary's error
    // for a task drawn in two categories.
    QuestsById GetTasks(const QuestsById* archiveQuests = nullptr);
    // One category's tasks in the order drawn.
    std::vector<const TaskData*> DrawCategory(const CategoryData& category);

private:
    const DailyQuestsConfig& _config;
    engine::Random& _random;
};

}  // namespace QuillonCommon::Quests
