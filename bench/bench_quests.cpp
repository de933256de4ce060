// The quest module's entry point: one game event logged while ten daily
// tasks of that kind are active, with the achievement that counts it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "common/quests/progress/EventsLogger.h"
#include "common/quests/progress/QuestRecords.h"
#include "common/save/DataContainer.h"
#include "engine/core/Engine.h"

namespace {

using namespace QuillonCommon::Quests;

constexpr int kActiveTasks = 10;

struct SilentView final : IQuestNotificationView {
    engine::Task<> Show(NotificationType, TaskData, int) override { co_return; }
};

std::shared_ptr<TaskData> Task(int id, int target) {
    auto task = std::make_shared<TaskData>();
    task->Id = id;
    task->MetaData = {"Cups", "Hit {0} cups"};
    task->TriggerData = {EventType::CupHit, false, {}};
    task->ConditionData = {{target}};
    task->RewardData = {{"coins", 10}};
    return task;
}

void LogEventWithTenActiveTasks(benchmark::State& state) {
    engine::Engine engine;
    const auto folder = std::filesystem::temp_directory_path() / "cuptoss-bench-quests";
    std::filesystem::remove_all(folder);
    QuillonCommon::SaveSystem::DataContainer container(folder);
    RegisterQuestRecords(container);
    AchievementsConfig achievements;
    achievements.TasksData = {Task(1, 1'000'000'000)};
    DailyQuestsConfig daily;
    CategoryData category{kActiveTasks, {}};
    for (int i = 0; i < kActiveTasks; ++i) {
        category.Items.push_back({1, Task(100 + i, 1'000'000'000)});
        container.GetData<DailyQuestData>().ActiveQuests[100 + i] = QuestData{};
    }
    daily.Categories = {category};
    SilentView view;
    ShowNotificationCommand notifications(view);
    AchievementDataProvider achievementData(container);
    DailyQuestsDataProvider dailyData(container, daily);
    AchievementProgressCounter achievementCounter(notifications, achievementData);
    DailyQuestProgressCounter dailyCounter(notifications, dailyData);
    EventsLogger logger(dailyCounter, achievementCounter, achievements, daily);

    for (auto _ : state) logger.LogEvent(EventType::CupHit);
    benchmark::DoNotOptimize(container.GetData<AchievementsData>().Achievements.at(1).Value);
    std::filesystem::remove_all(folder);
}
BENCHMARK(LogEventWithTenActiveTasks)->Name("Quests/LogEventTenActiveTasks");

}  // namespace

BENCHMARK_MAIN();
