/*
 * Checks how a start treats its data folder: a folder locked by another instance, and one littered
 * with temporaries of cut-short writes. RunProgram launches the game as a process of its own,
 * while RunInProcess calls Application::Run inside this one. The first test depends on that
 * difference, since the lock it takes stops the launched process but not a run in the process that
 * holds it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Preferences.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

using testing_support::ReadText;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempFolder;
using testing_support::WriteText;

namespace {

int RunInProcess(const std::vector<std::string>& given) {
    const std::vector<std::string> args = testing_support::WithOfflineServices(given);
    // The views point into the strings of args, so args has to outlive the Run call.
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    return app::Application::Run(views, out, err);
}

}  // namespace

TEST(DataFolderStartTest, ASecondInstanceIsRefusedAndTouchesNothingInTheFolder) {
    TempFolder dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    // Progress is JSON stored as a string, hence the escaped quotes; Preferences gives it back
    // unescaped at the end of the test.
    const std::string prefs = R"({"Progress": "{\"_coinsCount\":35}", "other": 1})";
    WriteText(data / "prefs.json", prefs);
    WriteText(data / "prefs.json.tmp-AbC123", "a write that was cut short");
    const std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", data.string()};
    {
        const engine::DataFolderLock running(data);
        ASSERT_EQ(running.state(), engine::DataFolderLock::State::Held) << running.error();
        const RunResult second = RunProgram(args, dir / "err.txt");
        EXPECT_EQ(second.status, 2) << second.err;
        EXPECT_EQ(second.err, "cuptoss: the data folder " + data.string() +
                                  " is in use by another instance of the game\n");
        EXPECT_EQ(ReadText(data / "prefs.json"), prefs);
        EXPECT_TRUE(std::filesystem::exists(data / "prefs.json.tmp-AbC123"));

        // Runs inside the process holding the lock share it.
        EXPECT_EQ(RunInProcess(args), 0);
    }
    // The block's end has released the lock, so the same arguments that gave status 2 now start
    // the game.
    const RunResult next = RunProgram(args, dir / "err.txt");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(engine::Preferences(data).GetString("Progress"), R"({"_coinsCount":35})");
}

TEST(DataFolderStartTest, AStartRemovesTemporariesThatInterruptedWritesLeft) {
    TempFolder dir;
    WriteText(dir / "prefs.json.tmp-AbC123", "cut short");
    WriteText(dir / "prefs.json.tmp-ZZZZZZ", "cut short");
    WriteText(dir / "notes.txt", "the player's own");
    std::filesystem::create_directories(dir / "Saves");
    WriteText(dir / "Saves" / "UserData.sav.tmp-AbC123", "cut short");
    EXPECT_EQ(RunInProcess({"--headless", "--frames", "1", "--data-dir", dir.path().string()}), 0);
    // Only the temporaries go: the player's notes.txt stays, and the run adds its lock file,
    // preferences and saves.
    EXPECT_EQ(testing_support::Listing(dir.path()), "Saves instance.lock notes.txt prefs.json");
    EXPECT_EQ(testing_support::Listing(dir / "Saves"),
              "AnalyticsData.sav UserData.sav UserInventory.sav");
}
