#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"
#include "tools/LevelValidator.h"

using tools::LevelValidator;

namespace {

// The game's content, with stages added: the first stage with its cup moved
// off the end of the table, one whose Stage lists no cups, one nested too deep.
class LevelValidatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new testing_support::TempFolder();
        const auto root = folder->path() / "assets";
        std::filesystem::copy(std::filesystem::path(CUPTOSS_SOURCE_DIR) / "assets", root,
                              std::filesystem::copy_options::recursive);
        auto stage =
            nlohmann::ordered_json::parse(testing_support::ReadText(root / "Stages/Stage01.json"));
        for (auto& child : stage["children"])
            if (child["name"] == "Cups") child["children"][0]["transform"]["position"] = {60, 0, 0};
        testing_support::WriteText(root / "Stages/Unreachable.json", stage.dump());
        stage["components"][0]["fields"]["stageCups"] = nlohmann::ordered_json::array();
        testing_support::WriteText(root / "Stages/NoCups.json", stage.dump());
        // Objects nested far deeper than a tree may hold them.
        std::string open, close;
        for (int i = 0; i < 20000; ++i) {
            open += R"({"name": "N", "children": [)";
            close += "]}";
        }
        testing_support::WriteText(root / "Stages/Deep.json", open + R"({"name": "N"})" + close);
        validator = new LevelValidator(root);
    }
    static void TearDownTestSuite() {
        delete validator;
        delete folder;
    }
    static testing_support::TempFolder* folder;
    static LevelValidator* validator;
};

testing_support::TempFolder* LevelValidatorTest::folder = nullptr;
LevelValidator* LevelValidatorTest::validator = nullptr;

TEST_F(LevelValidatorTest, ReportsEachCupInTheOrderItCleared) {
    const auto report = validator->Validate("Stages/Stage03");
    ASSERT_TRUE(report.error.empty()) << report.error;
    EXPECT_TRUE(report.Clearable());
    ASSERT_EQ(report.cups.size(), 3u);
    for (const auto& cup : report.cups) {
        EXPECT_TRUE(cup.lands) << cup.name;
        EXPECT_EQ(cup.tried, 20);
        EXPECT_GT(cup.hits, 0);
        EXPECT_LE(cup.hits, cup.tried);
    }
    EXPECT_GT(report.HitRate(), 0.0);
}

TEST_F(LevelValidatorTest, AStageWithACupNoThrowReachesCannotBeCleared) {
    const auto report = validator->Validate("Stages/Unreachable");
    ASSERT_TRUE(report.error.empty()) << report.error;
    EXPECT_FALSE(report.Clearable());
    ASSERT_EQ(report.cups.size(), 1u);
    EXPECT_FALSE(report.cups[0].lands);
    EXPECT_EQ(report.cups[0].hits, 0);
    EXPECT_EQ(report.cups[0].tried, 20);

    std::ostringstream table;
    LevelValidator::Print(table, {report});
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(table.str());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        rows.emplace_back(std::istream_iterator<std::string>(words),
                          std::istream_iterator<std::string>());
    }
    using Row = std::vector<std::string>;
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        Row{"Stages/Unreachable", "-", "Cups/Cup1", "NO", "0/20"}),
              rows.end())
        << table.str();
    EXPECT_NE(std::find(rows.begin(), rows.end(), Row{"Stages/Unreachable", "1", "NO", "0%"}),
              rows.end())
        << table.str();
}

TEST_F(LevelValidatorTest, StagesThatCannotBePlayedAreReportedNotCleared) {
    for (const char* path : {"Stages/NoCups", "Stages/Missing", "Scenes/Game", "Stages/Deep"}) {
        const auto report = validator->Validate(path);
        EXPECT_FALSE(report.error.empty()) << path;
        EXPECT_FALSE(report.Clearable()) << path;
    }
    EXPECT_NE(validator->Validate("Stages/Deep").error.find("Stages/Deep.json: object 'N/N/N"),
              std::string::npos);
}

}  // namespace
