/*
 * Makes quest tasks from short shapes and joins the logger, the two counters and the record
 * providers over save data in a temporary folder. A logged event goes to the counters, which
 * advance the records through the providers and announce reached targets through the notification
 * command to the recording view. A test can therefore check both ends, the record and the view,
 * without any window. The configs start empty and are filled by the test.
 */
#pragma once
// Quest content made in code, the two records in a fresh data folder, and a
// notification view whose announcements end when the test says.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/quests/config/AchievementsConfig.h"
#include "common/quests/config/DailyQuestsConfig.h"
#include "common/quests/notifications/ShowNotificationCommand.h"
#include "common/quests/progress/DataProviders.h"
#include "common/quests/progress/EventsLogger.h"
#include "common/quests/progress/ProgressCounters.h"
#include "common/quests/progress/QuestRecords.h"
#include "common/save/DataContainer.h"
#include "engine/async/Async.h"
#include "engine/async/TaskSource.h"
#include "engine/core/Engine.h"
#include "tests/support/TempFolder.h"

namespace quest_tests {

using namespace QuillonCommon::Quests;

// Tests fill this by position, so the order of the fields matters: `{1, EventType::CoinsEarned,
// {5}, {}, true}` sets the rewrite flag and leaves the coins at their default.
struct TaskShape {
    int id;
    EventType type;
    std::vector<int> targets;
    std::vector<int> coins = {};  // one per target, 10 each when empty
    bool rewrite = false;
    std::vector<int> parameters = {};
};

inline std::shared_ptr<TaskData> MakeTask(const TaskShape& shape) {
    auto task = std::make_shared<TaskData>();
    task->Id = shape.id;
    task->MetaData = {"Task " + std::to_string(shape.id), "Reach {0}"};
    task->TriggerData = {shape.type, shape.rewrite, shape.parameters};
    // Each target gets one condition and one reward at the same index, the stage. Targets {10, 20}
    // with coins {15, 30} pay 15 for stage 0 and 30 for stage 1. Coins that are given must be at
    // least as many as the targets, or the index runs past the end.
    for (size_t i = 0; i < shape.targets.size(); ++i) {
        task->ConditionData.push_back({shape.targets[i]});
        task->RewardData.push_back({"coins", shape.coins.empty() ? 10 : shape.coins[i]});
    }
    return task;
}

// Records every announcement; each plays until Finish is called.
struct RecordingView final : IQuestNotificationView {
    struct Shown {
        NotificationType type;
        int id;
        int stage;
    };
    std::vector<Shown> shown;
    std::vector<engine::TaskSource<>> playing;

    // The announcement is recorded before the await, so a test can see it while it is still
    // playing. `data` is taken by value and lives in the coroutine's frame, whatever becomes of
    // the caller's copy.
    engine::Task<> Show(NotificationType type, TaskData data, int stage) override {
        shown.push_back({type, data.Id, stage});
        engine::TaskSource<> done;
        playing.push_back(done);
        co_await done.GetTask();
    }
    void Finish(engine::Engine& app) {
        for (auto& p : playing) p.TrySetResult();
        app.Step(0.01f);
    }
};

// The order of the members is the order of construction, and each one takes references to those
// above it; moving one up would hand over an object not yet built. Destruction runs the other way,
// so the container goes before its folder.
struct QuestFixture {
    engine::Engine app;
    testing_support::TempFolder folder;
    QuillonCommon::SaveSystem::DataContainer container{folder.path()};
    AchievementsConfig achievements;
    DailyQuestsConfig daily;
    RecordingView view;
    ShowNotificationCommand notifications{view};
    AchievementDataProvider achievementData{container};
    DailyQuestsDataProvider dailyData{container, daily};
    AchievementProgressCounter achievementCounter{notifications, achievementData};
    DailyQuestProgressCounter dailyCounter{notifications, dailyData};
    EventsLogger logger{dailyCounter, achievementCounter, achievements, daily};

    QuestFixture() { RegisterQuestRecords(container); }

    DailyQuestData& DailyRecord() { return container.GetData<DailyQuestData>(); }
    // Returns a copy, so it must be asked for again after each event. `DailyRecord` returns a
    // reference instead, and writing through it changes the live record.
    AchievementData Achievement(int id) {
        return container.GetData<AchievementsData>().Achievements.at(id);
    }
    // Makes `ids` the period's active tasks, fresh.
    void Activate(std::vector<int> ids) {
        for (int id : ids) DailyRecord().ActiveQuests[id] = QuestData{};
    }
};

}  // namespace quest_tests
