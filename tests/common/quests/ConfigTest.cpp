// The quest content: the authored files load and serve the lookups; content
// that could never work is refused at load, naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "common/quests/config/QuestSettingsInstaller.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/di/Container.h"
#include "tests/common/quests/QuestFixture.h"

namespace {

using namespace quest_tests;

// Turns a failure into text that can be compared. A call that returns normally gives "no error",
// so a missing exception shows up as a readable mismatch. Only runtime_error and its subclasses
// are caught; anything else escapes and fails the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(QuestContentTest, TheAuthoredContentLoadsAndIsInstalledAsOneInstance) {
    // Loads the assets of the source tree itself, so a mistake in the shipped quest files fails
    // here and not in the game.
    engine::AssetLibrary library(std::filesystem::path(CUPTOSS_SOURCE_DIR) / "assets");
    auto settings = library.Load<QuestSettingsInstaller>("Quests/QuestSettingsInstaller");
    const auto& achievements = *settings->AchievementsConfig;
    // The lookup throws when no achievement has the type, so this loop also demands one
    // achievement for each logged event type.
    for (EventType logged : kLoggedEventTypes)
        EXPECT_EQ(achievements.GetAchievementByType(logged).TriggerData.EventType, logged);
    EXPECT_GT(achievements.GetAchievementByType(EventType::LevelCompleted).StageCount(), 1);

    const auto& daily = *settings->DailyQuestsConfig;
    std::vector<const TaskData*> tasks;
    EXPECT_TRUE(daily.TryGetTasksByEventType(tasks, EventType::CupHit));
    // Compares addresses: a lookup by id must return the very object that the lookup by event
    // gave, not a copy.
    EXPECT_EQ(&daily.GetTaskById(tasks[0]->Id), tasks[0]);
    EXPECT_FALSE(daily.ExtraReward.empty());

    engine::di::Container container;
    auto installer = *settings;  // installing is not const; the copy shares the configs
    installer.InstallBindings(container);
    container.Build();
    // Equal addresses again: the container hands out the configs that were loaded, so holders of
    // either reference see the same data.
    EXPECT_EQ(&container.Resolve<AchievementsConfig>(), &achievements);
    EXPECT_EQ(&container.Resolve<DailyQuestsConfig>(), &daily);
}

TEST(QuestLookupTest, LookupsKeepOrderAndFailWithTheirMessages) {
    AchievementsConfig achievements;
    // Two tasks share CupHit, so the order of the list matters: the single lookup returns the
    // first, id 1, and the plural one returns both in order. TestType1 has no task; the plural
    // lookup then gives an empty list, while the single one throws.
    achievements.TasksData = {MakeTask({1, EventType::CupHit, {1}}),
                              MakeTask({2, EventType::CupHit, {1}}),
                              MakeTask({3, EventType::TestType, {1}})};
    EXPECT_EQ(achievements.GetAchievementByType(EventType::CupHit).Id, 1);
    const auto both = achievements.GetAchievementsByType(EventType::CupHit);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1]->Id, 2);
    EXPECT_TRUE(achievements.GetAchievementsByType(EventType::TestType1).empty());
    EXPECT_EQ(ErrorOf([&] { achievements.GetAchievementByType(EventType::TestType1); }),
              "Not found achievement data from trigger : TestType1");
    // The value 40 has no name in the enumeration, so the message shows the number instead.
    EXPECT_EQ(ErrorOf([&] { achievements.GetAchievementByType(static_cast<EventType>(40)); }),
              "Not found achievement data from trigger : 40");

    DailyQuestsConfig daily;
    const auto shared = MakeTask({7, EventType::CupHit, {1}});
    // The same task sits in both categories, and the lookup lists it once per entry without
    // removing the duplicate. A config file with such a repeat is refused at load, but this one is
    // built in memory and skips that check.
    daily.Categories = {{1, {{1, MakeTask({8, EventType::LevelCompleted, {1}})}, {1, shared}}},
                        {1, {{1, shared}}}};
    std::vector<const TaskData*> tasks;
    EXPECT_TRUE(daily.TryGetTasksByEventType(tasks, EventType::CupHit));
    EXPECT_EQ(tasks, (std::vector<const TaskData*>{shared.get(), shared.get()}));
    // The vector still holds two pointers from the call before. A lookup that finds nothing must
    // clear it as well as return false.
    EXPECT_FALSE(daily.TryGetTasksByEventType(tasks, EventType::TestType));
    EXPECT_TRUE(tasks.empty());
    EXPECT_EQ(&daily.GetTaskById(7), shared.get());
    EXPECT_EQ(ErrorOf([&] { daily.GetTaskById(42); }), "Not found data from daily task : 42");
}

// Gives each test a folder of valid quest files and a library that reads from it. The root is
// declared first because the library is built from its path.
struct BadContentTest : ::testing::Test {
    testing_support::TempFolder root;
    engine::AssetLibrary library{root.path()};

    BadContentTest() {
        std::filesystem::create_directories(root.path() / "Quests");
        // One achievement for each event type that the achievements config must cover, so a config
        // listing all five is valid. The first element spells out the tuple type, and the braces
        // after it rely on that.
        for (auto [name, id, type] : {std::tuple{"Levels", 1, "LevelCompleted"},
                                      {"Cups", 2, "CupHit"},
                                      {"Flawless", 3, "StageClearedWithoutMiss"},
                                      {"Coins", 4, "CoinsEarned"},
                                      {"Complete", 5, "CompleteAchievement"}})
            Write(name, Task(id, type));
    }
    // Writes the JSON of one task. The stages text supplies both ConditionData and RewardData, so
    // a case can break just that part and keep the rest valid. Left out, it gives one stage with a
    // target of 3 and a reward of 5 coins.
    static std::string Task(int id, const std::string& type,
                            const std::string& stages =
                                R"("ConditionData": [{"Value": 3}],
        "RewardData": [{"Type": "coins", "Amount": 5}])") {
        return "{\"Id\": " + std::to_string(id) +
               R"(, "MetaData": {"Name": "N", "Description": "D {0}"},
        "TriggerData": {"EventType": ")" +
               type + "\"}, " + stages + "}";
    }
    // Takes the name without its extension, as the library's paths do, and replaces a file already
    // there.
    void Write(const std::string& name, const std::string& text) {
        testing_support::WriteText(root.path() / "Quests" / (name + ".json"), text);
    }
};

TEST_F(BadContentTest, ContentThatCouldNeverWorkIsRefusedNamingFileAndField) {
    const std::string allAchievements =
        R"({"TasksData": ["Quests/Levels", "Quests/Cups", "Quests/Flawless", "Quests/Coins", "Quests/Complete"]})";
    // Added to the daily configs below, so that a missing extra reward cannot be the reason they
    // are refused.
    const std::string extra = R"("ExtraReward": [{"Type": "coins", "Amount": 1}])";
    struct Case {
        const char* what;
        const char* root;  // the file loaded: an achievements or a daily config
        std::string text;
        const char* file;
        const char* field;
    };
    // Each entry has one fault, and the expected field points at it with indexes counted from
    // zero. For the repeated id that is TasksData[5], the second mention of Levels and not the
    // first. An item of weight 0 can never be drawn, so a category of size 2 with weights 0 and 3
    // has only one item to offer. The weights 2147483647 and 1 are each valid, but their sum,
    // 2147483648, is one more than a 32-bit integer can hold, so the whole Items list is named.
    const Case cases[] = {
        {"a logged event no achievement counts", "Achievements",
         R"({"TasksData": ["Quests/Levels", "Quests/Cups", "Quests/Flawless", "Quests/Coins"]})",
         "Quests/Achievements.json", "TasksData"},
        {"two achievements with one id", "Achievements",
         R"({"TasksData": ["Quests/Levels", "Quests/Cups", "Quests/Flawless", "Quests/Coins", "Quests/Complete", "Quests/Levels"]})",
         "Quests/Achievements.json", "TasksData[5]"},
        {"a stage without a target", "Stageless", Task(9, "CupHit", R"("ConditionData": [],
            "RewardData": [{"Type": "coins", "Amount": 5}])"),
         "Quests/Stageless.json", "ConditionData"},
        {"more rewards than targets", "Stageless",
         Task(9, "CupHit", R"("ConditionData": [{"Value": 2}],
            "RewardData": [{"Type": "coins", "Amount": 5}, {"Type": "coins", "Amount": 6}])"),
         "Quests/Stageless.json", "RewardData"},
        {"a target of zero", "Stageless", Task(9, "CupHit", R"("ConditionData": [{"Value": 0}],
            "RewardData": [{"Type": "coins", "Amount": 5}])"),
         "Quests/Stageless.json", "ConditionData[0].Value"},
        {"a currency nobody pays", "Stageless",
         Task(9, "CupHit", R"("ConditionData": [{"Value": 1}],
            "RewardData": [{"Type": "gems", "Amount": 5}])"),
         "Quests/Stageless.json", "RewardData[0].Type"},
        {"fewer drawable items than the size", "Daily",
         R"({"Categories": [{"Size": 2, "Items": [{"Weight": 0, "TaskData": "Quests/Levels"},
            {"Weight": 3, "TaskData": "Quests/Cups"}]}], )" +
             extra + "}",
         "Quests/Daily.json", "Categories[0].Size"},
        {"a task in two categories", "Daily",
         R"({"Categories": [{"Size": 1, "Items": [{"Weight": 1, "TaskData": "Quests/Levels"}]},
            {"Size": 1, "Items": [{"Weight": 1, "TaskData": "Quests/Levels"}]}], )" +
             extra + "}",
         "Quests/Daily.json", "Categories[1].Items[0].TaskData"},
        {"a negative weight", "Daily",
         R"({"Categories": [{"Size": 1, "Items": [{"Weight": 3, "TaskData": "Quests/Levels"},
            {"Weight": -1, "TaskData": "Quests/Cups"}]}], )" +
             extra + "}",
         "Quests/Daily.json", "Categories[0].Items[1].Weight"},
        {"weights summing beyond a 32-bit integer", "Daily",
         R"({"Categories": [{"Size": 1, "Items": [{"Weight": 2147483647, "TaskData": "Quests/Levels"},
            {"Weight": 1, "TaskData": "Quests/Cups"}]}], )" +
             extra + "}",
         "Quests/Daily.json", "Categories[0].Items"},
        {"no extra reward", "Daily", R"({"Categories": [], "ExtraReward": []})",
         "Quests/Daily.json", "ExtraReward"},
    };
    // The complete set must load first. This proves the shared task files are valid, so a refusal
    // below comes from the text of its own case.
    Write("Good", allAchievements);
    EXPECT_NO_THROW(library.Load<AchievementsConfig>("Quests/Good"));
    for (const Case& c : cases) {
        // The cases reuse three file names, so each write replaces the text of the case before and
        // the load must go back to the disk.
        Write(c.root, c.text);
        try {
            // The root name picks the type to load, and the type decides which checks are applied
            // to the file.
            if (std::string(c.root) == "Daily")
                library.Load<DailyQuestsConfig>("Quests/Daily");
            else if (std::string(c.root) == "Achievements")
                library.Load<AchievementsConfig>("Quests/Achievements");
            else
                library.Load<TaskData>("Quests/Stageless");
            // Reached only if the load did not throw. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), c.file) << c.what;
            EXPECT_EQ(e.FieldName(), c.field) << c.what << ": " << e.what();
        }
        library.SetRoot(root.path());  // forget the cached copies
    }
}

}  // namespace
