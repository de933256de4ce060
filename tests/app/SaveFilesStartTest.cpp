/*
 * Starts the built program headless for 120 frames and compares the save files it leaves with the
 * exact text expected. Starts within a test share one data folder, so what one run saves is what
 * the next one loads. A test can also place a file of its own there before a start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ProgramRun.h"
#include "tests/common/save/FreshProfileFiles.h"
#include "tests/support/TempFolder.h"

using testing_support::kFreshUserData;
using testing_support::ReadText;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempFolder;
using testing_support::WriteText;

namespace {

// What the game's first start leaves in the inventory: the skin every player owns.
const std::string kStarterInventory = R"({
  "$type": "QuillonCommon.UserProfile.UserInventory, QuillonCommon",
  "_inventoryItems": {
    "$type": "QuillonCommon.Common.Types.SerializableDictionary`2[[string, std],[int32, std]], QuillonCommon",
    "default_skin": 1
  }
}
)";

class SaveFilesStartTest : public testing::Test {
protected:
    // The error text goes beside the data folder, not into it, so it stays apart from what the
    // program saves.
    RunResult Start() {
        return RunProgram({"--headless", "--frames", "120", "--data-dir", data.string()},
                          dir / "err.txt");
    }
    std::filesystem::path Saves() const { return data / "Saves"; }

    TempFolder dir;
    // Built from dir and therefore declared after it. The fixture does not create this folder, so
    // a first start really finds nothing.
    std::filesystem::path data = dir / "data";
};

}  // namespace

TEST_F(SaveFilesStartTest, AFirstStartWritesTheProfileRecordsWithTheirDefaults) {
    const RunResult run = Start();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadText(Saves() / "UserData.sav"), kFreshUserData);
    EXPECT_EQ(ReadText(Saves() / "UserInventory.sav"), kStarterInventory);
}

TEST_F(SaveFilesStartTest, ANextStartReadsTheRecordsBackAndLeavesThemAsTheyWere) {
    // No start has run yet, so there is no Saves folder to hold the record.
    std::filesystem::create_directories(Saves());
    // Written as the game writes it: the save at the end rewrites every file.
    const std::string data = R"({
  "$type": "QuillonCommon.UserProfile.UserData, QuillonCommon",
  "Name": "Kim",
  "SkinId": "skin_red",
  "Level": 4
}
)";
    WriteText(Saves() / "UserData.sav", data);
    ASSERT_EQ(Start().status, 0);
    // The first start loads the text written above, the second loads what the first saved, so a
    // field lost on either trip shows up below.
    const RunResult next = Start();
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(ReadText(Saves() / "UserData.sav"), data);
    // The first start had to create this file. The second must not grant the skin again, which
    // would raise its count above 1.
    EXPECT_EQ(ReadText(Saves() / "UserInventory.sav"), kStarterInventory);
    EXPECT_EQ(next.err.find("unreadable"), std::string::npos) << next.err;
}

TEST_F(SaveFilesStartTest, ADamagedRecordIsKeptAsideAndReplacedWithItsDefaults) {
    ASSERT_EQ(Start().status, 0);
    // The text breaks off inside the $type string, with no closing quote or brace, so it cannot
    // parse as JSON.
    const std::string damaged = "{\n  \"$type\": \"QuillonCommon.UserProfile.UserData, Quill";
    WriteText(Saves() / "UserData.sav", damaged);
    const RunResult run = Start();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadText(Saves() / "UserData.sav.corrupt"), damaged);
    EXPECT_EQ(ReadText(Saves() / "UserData.sav"), kFreshUserData);
    EXPECT_NE(run.err.find("Save file " + (Saves() / "UserData.sav").string() +
                           " is unreadable (not valid JSON)"),
              std::string::npos)
        << run.err;
}
