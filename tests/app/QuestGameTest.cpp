/*
 * Follows daily tasks and achievements through whole runs of the game. The first test starts the
 * built program twice on one data folder and compares the printed state, the save files and the
 * authored quest settings. The second runs the application inside the test process, rewrites the
 * daily save between two runs so that one task is a step from its target, and lets a watcher
 * component claim the reward when the banner appears. Both read the results from the last state
 * line and from the files under Saves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/UiScene.h"
#include "common/quests/config/QuestSettingsInstaller.h"
#include "common/quests/notifications/QuestNotificationView.h"
#include "common/quests/services/IService.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"
#include "engine/ui/UiSystem.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

namespace {

using QuillonCommon::Quests::EventType;
// "Complete 3 levels".
constexpr int kMission = 101;
using QuillonCommon::Quests::QuestNotificationView;
using testing_support::ReadText;
using testing_support::TempFolder;
using testing_support::WriteText;

// The library is created on the first call and reused by later ones, so expected values come from
// the game's own settings and not from copies in the test.
std::shared_ptr<const QuillonCommon::Quests::QuestSettingsInstaller> AuthoredQuests() {
    static engine::AssetLibrary library(std::filesystem::path(CUPTOSS_SOURCE_DIR) / "assets");
    return library.Load<QuillonCommon::Quests::QuestSettingsInstaller>(
        "Quests/QuestSettingsInstaller");
}

// Every output line must be valid JSON, since parse throws on anything else. With no output the
// result is a null value.
nlohmann::json LastState(const std::string& out) {
    nlohmann::json last;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) last = nlohmann::json::parse(line);
    return last;
}

// Two starts of the built program on one data folder: the bot plays the first
// level, then a script reads the state line.
TEST(QuestGameTest, ALevelPlayedAdvancesTheDailyTasksAndTheNextStartFindsThem) {
    const TempFolder dir;
    const std::string data = (dir / "data").string();
    const auto played = testing_support::RunProgram(
        {"--headless", "--autoplay", "1", "--seed", "1", "--data-dir", data}, dir / "err1.txt",
        dir / "out1.txt");
    ASSERT_EQ(played.status, 0) << played.err;
    const nlohmann::json level = LastState(played.out);
    // The amounts expected below rest on this: a second throw would mean a miss, and the task for
    // clean stages would then not advance.
    ASSERT_EQ(level["throws"], 1) << "the bot clears the one cup with its first throw";
    // Read now, before the second start can write the same file, because the comparison at the end
    // needs the record as the first run left it.
    const nlohmann::json saved =
        nlohmann::json::parse(ReadText(dir / "data/Saves/DailyQuestData.sav"));

    WriteText(dir / "run.txt", "state\nquit\n");
    // This start is given no seed, so finding the same tasks again has to come from the data
    // folder and not from a repeated draw.
    const auto next = testing_support::RunProgram(
        {"--headless", "--script", (dir / "run.txt").string(), "--data-dir", data},
        dir / "err2.txt", dir / "out2.txt");
    ASSERT_EQ(next.status, 0) << next.err;
    const nlohmann::json quests = LastState(next.out)["Quests"];

    // What the first level gave each kind: one level, its one cup, its stage
    // without a miss, the level's 25 coins.
    const std::map<EventType, int> given = {{EventType::LevelCompleted, 1},
                                            {EventType::CupHit, 1},
                                            {EventType::StageClearedWithoutMiss, 1},
                                            {EventType::CoinsEarned, 25}};
    const auto& daily = *AuthoredQuests()->DailyQuestsConfig;
    // Asserted before the loop, which would otherwise pass without checking anything on an empty
    // list.
    ASSERT_EQ(quests.size(), 3u) << quests;  // the two categories draw 2 and 1
    std::vector<std::string> ids;
    for (const auto& quest : quests) {
        const auto& task = daily.GetTaskById(quest["id"].get<int>());
        SCOPED_TRACE(task.MetaData.Name);
        // at() throws for a kind missing from the map, so a drawn task of some other kind fails
        // the test and is not silently compared with zero.
        EXPECT_EQ(quest["progress"], given.at(task.TriggerData.EventType));
        EXPECT_EQ(quest["target"], task.TargetOf(0));
        EXPECT_EQ(quest["claimed"], false);
        ids.push_back(std::to_string(task.Id));
        // Ties the two runs together: the progress shown by the second start equals what the first
        // one wrote.
        EXPECT_EQ(saved["ActiveQuests"][ids.back()]["Progress"], quest["progress"]);
    }
    const nlohmann::json achievements =
        nlohmann::json::parse(ReadText(dir / "data/Saves/AchievementsData.sav"))["Achievements"];
    const auto& authored = *AuthoredQuests()->AchievementsConfig;
    EXPECT_EQ(achievements[std::to_string(authored.GetAchievementByType(EventType::CoinsEarned).Id)]
                          ["Value"],
              25);
    // The second start kept the period: same tasks, same refresh time.
    const nlohmann::json after =
        nlohmann::json::parse(ReadText(dir / "data/Saves/DailyQuestData.sav"));
    EXPECT_EQ(after["RefreshTime"], saved["RefreshTime"]);
    EXPECT_EQ(after["ActiveQuests"], saved["ActiveQuests"]);
}

// Notes each announcement header the moment its banner comes into view, and
// claims a daily task's reward once announced, by its button in the daily window.
class BannerWatcher final : public engine::Component {
public:
    // Set by RunScript straight after the component is added and owned by the caller, so it must
    // outlive the run.
    std::vector<std::string>* seen = nullptr;
    void Update() override {
        engine::Engine& engine = engine::Engine::Current();
        const auto* view = engine.scenes().FindObjectOfType<QuestNotificationView>();
        // A scale of one half is the line between hidden and shown, so the start and end of the
        // banner's scaling count as hidden.
        const bool shown = view && view->transform().LocalScale().x > 0.5f;
        // Only the change from hidden to shown counts. Without the remembered flag, the header
        // would be noted again and the claim repeated on every frame the banner stays up.
        if (shown && !shown_) {
            seen->push_back(view->Header().text);
            if (view->Header().text == QuestNotificationView::kDailyHeader) ClaimMission(engine);
        }
        shown_ = shown;
    }

private:
    // The quest service is taken from the UI scene's own container. The window is opened first
    // because the button to tap, here ClaimQuest_101, is in it.
    static void ClaimMission(engine::Engine& engine) {
        engine::di::Container& ui = *engine.Get<engine::di::DiSystem>().FindSceneContainer(
            *engine.scenes().GetSceneByName(app::UiScene::kName));
        ui.Resolve<QuillonCommon::Quests::IDailyQuestService>().ShowWindow();
        EXPECT_TRUE(
            engine.Get<engine::ui::UiSystem>().Tap("ClaimQuest_" + std::to_string(kMission)))
            << "the finished task's claim button in the daily window";
    }
    bool shown_ = false;
};

// Runs the application in this process, unlike RunProgram, so that a component can be added to its
// engine. A failed run is reported here with its error text, and the status is also returned so
// callers can stop.
int RunScript(const TempFolder& dir, const std::string& script, std::string& out,
              std::vector<std::string>* seen = nullptr) {
    WriteText(dir / "run.txt", script);
    std::vector<std::string> args = testing_support::WithOfflineServices(
        {"--headless", "--seed", "1", "--data-dir", (dir / "data").string(), "--script",
         (dir / "run.txt").string()});
    // The views point into the strings of args, which must stay alive and unchanged until Run
    // returns.
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream outText, err;
    // The watcher goes into the persistent scene so that scene loads do not remove it. Without a
    // list to fill, nothing is added.
    app::Application::Composer watch = [seen](engine::Engine& engine) {
        if (seen)
            engine.scenes()
                .PersistentScene()
                .CreateObject("BannerWatcher")
                .AddComponent<BannerWatcher>()
                .seen = seen;
    };
    const int status =
        app::Application::Run(views, outText, err, std::chrono::steady_clock::now(), watch);
    out = outText.str();
    EXPECT_EQ(status, 0) << err.str();
    return status;
}

TEST(QuestGameTest, ADailyTaskThatReachesItsTargetIsAnnouncedAndItsRewardPaysTheHudsCoins) {
    const TempFolder dir;
    std::string out;
    // This run is there to make the game write a valid daily record, which is then edited.
    ASSERT_EQ(RunScript(dir, "state\nquit\n", out), 0);
    // The period's one task: three levels, two of them done.
    const auto path = dir / "data/Saves/DailyQuestData.sav";
    // The ordered type keeps the keys as they stand in the file, so $type stays ahead of the
    // entries when the record is written back.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(ReadText(path));
    nlohmann::ordered_json& active = record["ActiveQuests"];
    nlohmann::ordered_json quest;
    // Any drawn task will do as a pattern, since its progress, its claim flag and its key are all
    // replaced below. $type is skipped because it is not a task.
    for (const auto& [key, value] : active.items())
        if (key != "$type") quest = value;
    ASSERT_TRUE(quest.is_object()) << active;
    quest["Progress"] = 2;
    quest["GettingReward"] = false;
    // A new object drops the other drawn tasks, so the state line can be compared with a single
    // entry.
    nlohmann::ordered_json only = nlohmann::ordered_json::object();
    only["$type"] = active["$type"];
    only[std::to_string(kMission)] = quest;
    active = only;
    WriteText(path, record.dump(2) + "\n");

    // Winning the stage completes the level and takes the task from 2 to its target of 3. The wait
    // leaves time for the banner and for the watcher's claim before the state is printed.
    std::vector<std::string> seen;
    // The first level's one stage won: the level is complete a moment later.
    ASSERT_EQ(RunScript(dir, "debug WinStage\nwait 7\nstate\nquit\n", out, &seen), 0);
    const nlohmann::json state = LastState(out);
    // The claimed flag can be true here because the watcher tapped the button; the script itself
    // claims nothing.
    EXPECT_EQ(state["Quests"],
              nlohmann::json::parse(R"([{"id":101,"progress":3,"target":3,"claimed":true}])"));
    // Searched for and not compared as a whole list, as other announcements may be shown in the
    // same run.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "MISSION UNLOCKED"), seen.end())
        << testing::PrintToString(seen);
    // The level's own reward waits in the unclaimed victory window: these are the mission's.
    const auto& mission = AuthoredQuests()->DailyQuestsConfig->GetTaskById(kMission);
    EXPECT_EQ(state["Coins"], mission.RewardData.at(0).Amount);
    const nlohmann::json inventory =
        nlohmann::json::parse(ReadText(dir / "data/Saves/UserInventory.sav"));
    // The reward shows in the state's coins but not as an inventory item, so the balance has one
    // home.
    EXPECT_FALSE(inventory["_inventoryItems"].contains("coins")) << inventory;
}

}  // namespace
