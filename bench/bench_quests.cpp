// The quest module's entry point: one game event logged while ten daily
// tasks of that kind are active, with the achievement that counts it; and
// the daily-quest window opened with ten pooled rows, frame by frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "common/profile/UserProfileInstaller.h"
#include "common/quests/notifications/QuestNotificationView.h"
#include "common/quests/progress/EventsLogger.h"
#include "common/quests/progress/QuestRecords.h"
#include "common/quests/services/IService.h"
#include "common/quests/services/QuestModuleInstaller.h"
#include "common/quests/windows/AchievementsWindow.h"
#include "common/quests/windows/DailyQuestWindow.h"
#include "common/save/DataContainer.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace QuillonCommon::Quests;

// Both benchmarks use this as the category's leading number and as the count of tasks pushed into
// it, so the two have to stay equal.
constexpr int kActiveTasks = 10;

// Finishes without drawing or waiting, so no notification window adds to the cost of a logged
// event.
struct SilentView final : IQuestNotificationView {
    engine::Task<> Show(NotificationType, TaskData, int) override { co_return; }
};

// Each call makes a fresh task that counts CupHit events, with `target` as its only condition
// value; Task(103, 5) is task 103 with a target of 5.
std::shared_ptr<TaskData> Task(int id, int target) {
    auto task = std::make_shared<TaskData>();
    task->Id = id;
    task->MetaData = {"Cups", "Hit {0} cups"};
    task->TriggerData = {EventType::CupHit, false, {}};
    task->ConditionData = {{target}};
    task->RewardData = {{"coins", 10}};
    return task;
}

// The target of a billion keeps completion out of reach, so no task finishes midway and the
// iterations keep meeting ten active tasks.
void LogEventWithTenActiveTasks(benchmark::State& state) {
    engine::Engine engine;
    const auto folder = std::filesystem::temp_directory_path() / "cuptoss-bench-quests";
    // The folder's name is fixed, so records left by an interrupted run must go before the
    // container opens it.
    std::filesystem::remove_all(folder);
    QuillonCommon::SaveSystem::DataContainer container(folder);
    RegisterQuestRecords(container);
    AchievementsConfig achievements;
    achievements.TasksData = {Task(1, 1'000'000'000)};
    DailyQuestsConfig daily;
    CategoryData category{kActiveTasks, {}};
    for (int i = 0; i < kActiveTasks; ++i) {
        category.Items.push_back({1, Task(100 + i, 1'000'000'000)});
        // Ids 100 to 109 go into the config and the saved record alike: no service draws tasks
        // here, so they are made active by hand under matching keys.
        container.GetData<DailyQuestData>().ActiveQuests[100 + i] = QuestData{};
    }
    // This copies the category, so it must follow the loop that fills it.
    daily.Categories = {category};
    SilentView view;
    ShowNotificationCommand notifications(view);
    AchievementDataProvider achievementData(container);
    DailyQuestsDataProvider dailyData(container, daily);
    AchievementProgressCounter achievementCounter(notifications, achievementData);
    DailyQuestProgressCounter dailyCounter(notifications, dailyData);
    EventsLogger logger(dailyCounter, achievementCounter, achievements, daily);

    for (auto _ : state) logger.LogEvent(EventType::CupHit);
    // Nothing in this setup adds a record for achievement 1, so at(1) also relies on the counting
    // code having made one.
    benchmark::DoNotOptimize(container.GetData<AchievementsData>().Achievements.at(1).Value);
    std::filesystem::remove_all(folder);
}
BENCHMARK(LogEventWithTenActiveTasks)->Name("Quests/LogEventTenActiveTasks");

// Each iteration opens the window (its first frame spawns and draws the ten
// rows) and plays its appearance; "worst" is the slowest of those frames,
// the window closed again between iterations. The first opening of the run
// is among them: it renders every label's text for the first time.
void OpenDailyWindowWithTenRows(benchmark::State& state) {
    engine::ComponentRegistry registry;
    engine::ui::RegisterComponents(registry);
    engine::Engine engine;
    const auto folder = std::filesystem::temp_directory_path() / "cuptoss-bench-quest-window";
    std::filesystem::remove_all(folder);
    QuillonCommon::SaveSystem::DataContainer data(folder);
    auto achievements = std::make_shared<AchievementsConfig>();
    achievements->TasksData = {Task(1, 5)};
    auto daily = std::make_shared<DailyQuestsConfig>();
    CategoryData category{kActiveTasks, {}};
    for (int i = 0; i < kActiveTasks; ++i) category.Items.push_back({1, Task(100 + i, 5)});
    daily->Categories = {category};
    daily->ExtraReward = {{"coins", 50}};

    engine::Scene& scene = engine.scenes().CreateScene("Ui");
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "QuestWindows");
    const UI::Style::UiStyle style;
    DailyQuestWindow& window = DailyQuestWindow::Build(canvas.rectTransform(), style);
    AchievementsWindow::Build(canvas.rectTransform(), style);
    QuestNotificationView::Build(canvas.rectTransform(), style);
    // As the game's Ui scene does when it builds the quest windows.
    engine.Get<engine::ui::UiSystem>().PrepareText(canvas.gameObject());
    // The windows are not bound below; the container gets the scene that holds them, which is why
    // they are built first.
    engine::di::Container container(nullptr, &scene);
    container.Bind<QuillonCommon::SaveSystem::DataContainer>().FromInstance(data);
    container.Install<QuillonCommon::UserProfile::UserProfileInstaller>();
    container.Bind<AchievementsConfig>().FromInstance(achievements);
    container.Bind<DailyQuestsConfig>().FromInstance(daily);
    container.Install<QuestModuleInstaller>();
    container.Build();
    auto& service = container.Resolve<IDailyQuestService>();
    service.Initialize();
    container.Resolve<QuillonCommon::Utils::EngineEventsBroadcaster>().Tick();  // draws the tasks

    constexpr float kFrame = 1.0f / 60.0f;
    // In seconds, and kept across all iterations: 20 openings of 20 frames give one maximum over
    // 400 frames. A value above about 0.0167 means a frame missed 60 per second.
    double worst = 0.0;
    for (auto _ : state) {
        for (int frame = 0; frame < 20; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            // Opening falls inside the first frame's clock, so its cost counts together with the
            // step that follows.
            if (frame == 0) service.ShowWindow();
            engine.Step(kFrame);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            worst = std::max(worst, took.count());
        }
        state.PauseTiming();
        window.BackButton().onClick();
        // Twenty steps, a third of a second of game time, let the closing play out before the next
        // opening; neither the benchmark's timer nor `worst` sees them.
        for (int frame = 0; frame < 20; ++frame) engine.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["worst"] = worst;
    // Disposed while the window, container and data still exist, and before the folder is removed,
    // so anything written on the way out goes with it.
    service.Dispose();
    std::filesystem::remove_all(folder);
}
// The fixed count keeps `worst` comparable between runs, since more openings would give more
// chances of a slow frame. The reported time per iteration covers all 20 opening frames, not one.
BENCHMARK(OpenDailyWindowWithTenRows)->Name("Quests/OpenDailyWindow")->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
