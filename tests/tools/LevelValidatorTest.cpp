/*
 * Plays stages from a temporary copy of the game's assets through LevelValidator and checks what
 * it reports: whether each cup can be hit, which throws leave the camera's view, and how hard each
 * level is. Validate plays one stage, RateLevels combines stages into levels, and
 * DifficultyCurve::Check judges the resulting order of levels. The fixture's copy and validator
 * are shared by its tests, while the camera test edits a copy of its own. The difficulty curve is
 * tested on made-up levels, without any assets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"
#include "tools/LevelValidator.h"

using tools::DifficultyCurve;
using tools::LevelReport;
using tools::LevelValidator;

namespace {

// The game's content, with stages added: the first stage with its cup moved
// off the end of the table, one whose Stage lists no cups, one nested too
// deep; and three levels: a still stage, then a moving cup, then a stage
// that cannot be cleared.
class LevelValidatorTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, since copying the assets and building the validator for each
    // test would be repeated work. Tests share the result, so they must not change the folder.
    static void SetUpTestSuite() {
        folder = new testing_support::TempFolder();
        const auto root = folder->path() / "assets";
        std::filesystem::copy(std::filesystem::path(CUPTOSS_SOURCE_DIR) / "assets", root,
                              std::filesystem::copy_options::recursive);
        auto stage =
            nlohmann::ordered_json::parse(testing_support::ReadText(root / "Stages/Stage01.json"));
        // The loop goes by reference so that the move reaches the stage itself; a copy would leave
        // the cup where it can be hit.
        for (auto& child : stage["children"])
            if (child["name"] == "Cups") child["children"][0]["transform"]["position"] = {60, 0, 0};
        testing_support::WriteText(root / "Stages/Unreachable.json", stage.dump());
        // Has to come after Unreachable.json is written: both files are dumped from the same
        // object, and an earlier edit would take the cups out of that stage too.
        stage["components"][0]["fields"]["stageCups"] = nlohmann::ordered_json::array();
        testing_support::WriteText(root / "Stages/NoCups.json", stage.dump());
        // Objects nested far deeper than a tree may hold them.
        std::string open, close;
        // Builds the opening and closing halves separately, so each of the 20000 objects is closed
        // again and the text stays valid JSON. What gets refused is then the depth, not the
        // syntax.
        for (int i = 0; i < 20000; ++i) {
            open += R"({"name": "N", "children": [)";
            close += "]}";
        }
        testing_support::WriteText(root / "Stages/Deep.json", open + R"({"name": "N"})" + close);
        testing_support::WriteText(root / "Levels/Still.json",
                                   R"({"stagesPath": ["Stages/Stage01"]})");
        testing_support::WriteText(root / "Levels/Moving.json",
                                   R"({"stagesPath": ["Stages/Stage01", "Stages/Stage04"]})");
        testing_support::WriteText(root / "Levels/Never.json",
                                   R"({"stagesPath": ["Stages/Unreachable"]})");
        auto container = nlohmann::ordered_json::parse(
            testing_support::ReadText(root / "Levels/LevelsContainer.json"));
        // Replaces the game's own list, so RateLevels sees these three levels in this order.
        container["levels"] = {"Levels/Still", "Levels/Moving", "Levels/Never"};
        testing_support::WriteText(root / "Levels/LevelsContainer.json", container.dump());
        // Comes last, when every added file is in place.
        validator = new LevelValidator(root);
    }
    static void TearDownTestSuite() {
        // The validator goes before the folder it was given, whose destructor deletes the files.
        delete validator;
        delete folder;
    }
    static testing_support::TempFolder* folder;
    static LevelValidator* validator;
};

testing_support::TempFolder* LevelValidatorTest::folder = nullptr;
LevelValidator* LevelValidatorTest::validator = nullptr;

TEST_F(LevelValidatorTest, ReportsEachCupInTheOrderItCleared) {
    // Each of the three cups gets the same 20 throws, and hits counts those that land, so 0 < hits
    // <= 20 for a cup that can be cleared.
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
    EXPECT_TRUE(report.outOfView.empty());
}

// The content with the Game scene's camera narrowed to a sliver: every throw
// leaves its view, yet the stage can still be cleared.
TEST(LevelValidatorFramingTest, ReportsEachThrowThatLeavesTheCameraView) {
    // A separate copy, because narrowing the camera in the shared one would change what the other
    // tests see.
    testing_support::TempFolder folder;
    const auto root = folder.path() / "assets";
    std::filesystem::copy(std::filesystem::path(CUPTOSS_SOURCE_DIR) / "assets", root,
                          std::filesystem::copy_options::recursive);
    auto scene =
        nlohmann::ordered_json::parse(testing_support::ReadText(root / "Scenes/Game.json"));
    // Shows that the search found a camera to edit. Without it, a renamed object would leave the
    // view unchanged and the test would fail further down with a misleading count.
    bool narrowed = false;
    for (auto& object : scene["objects"])
        if (object["name"] == "Main Camera")
            for (auto& component : object["components"])
                if (component["type"] == "Camera") {
                    component["fields"]["fieldOfView"] = 8;
                    narrowed = true;
                }
    ASSERT_TRUE(narrowed) << "the Game scene has no camera";
    testing_support::WriteText(root / "Scenes/Game.json", scene.dump());

    LevelValidator validator(root);
    const auto report = validator.Validate("Stages/Stage01");
    EXPECT_TRUE(report.Clearable());
    // Stage01 has one cup and a cup gets 20 throws, so 20 entries mean that not one throw stayed
    // in view. Leaving the view does not count against clearing the stage.
    ASSERT_EQ(report.outOfView.size(), 20u);
    for (const auto& out : report.outOfView) {
        EXPECT_EQ(out.cup, "Cups/Cup1");
        // Being past one edge is enough: a point may be within the width and still be above or
        // below the screen.
        EXPECT_TRUE(out.screen.x < 0 || out.screen.x > LevelValidator::kScreenWidth ||
                    out.screen.y < 0 || out.screen.y > LevelValidator::kScreenHeight)
            << out.screen.x << ", " << out.screen.y;
    }
    std::ostringstream table;
    LevelValidator::PrintOutOfView(table, {report});
    EXPECT_NE(table.str().find("throws that leave the 540x960 view"), std::string::npos);
    EXPECT_NE(
        table.str().find("Stages/Stage01       Cups/Cup1                    -0.3   -0.5    0"),
        std::string::npos)
        << table.str();
}

TEST_F(LevelValidatorTest, AStageWithACupNoThrowReachesCannotBeCleared) {
    const auto report = validator->Validate("Stages/Unreachable");
    // A cup out of reach is a result, not an error: the stage loads and is played, and all 20
    // throws miss.
    ASSERT_TRUE(report.error.empty()) << report.error;
    EXPECT_FALSE(report.Clearable());
    ASSERT_EQ(report.cups.size(), 1u);
    EXPECT_FALSE(report.cups[0].lands);
    EXPECT_EQ(report.cups[0].hits, 0);
    EXPECT_EQ(report.cups[0].tried, 20);

    std::ostringstream table;
    LevelValidator::Print(table, {report});
    // The printed table is split into words, so the checks do not depend on column widths or
    // padding.
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(table.str());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        rows.emplace_back(std::istream_iterator<std::string>(words),
                          std::istream_iterator<std::string>());
    }
    using Row = std::vector<std::string>;
    // The cup's own row gives hits over throws, 0/20; the stage's row below gives the same as a
    // rate, 0%.
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        Row{"Stages/Unreachable", "-", "Cups/Cup1", "NO", "0/20"}),
              rows.end())
        << table.str();
    EXPECT_NE(std::find(rows.begin(), rows.end(), Row{"Stages/Unreachable", "1", "NO", "0%", "no"}),
              rows.end())
        << table.str();
}

TEST_F(LevelValidatorTest, StagesThatCannotBePlayedAreReportedNotCleared) {
    // In turn: a stage that lists no cups, a file that does not exist, a file that is a scene and
    // not a stage, and one nested too deep. Each comes back as a report with an error, so one bad
    // stage does not stop the rest.
    for (const char* path : {"Stages/NoCups", "Stages/Missing", "Scenes/Game", "Stages/Deep"}) {
        const auto report = validator->Validate(path);
        EXPECT_FALSE(report.error.empty()) << path;
        EXPECT_FALSE(report.Clearable()) << path;
    }
    // The message names the file and the path of the object inside it, which is how a content
    // author finds the place.
    EXPECT_NE(validator->Validate("Stages/Deep").error.find("Stages/Deep.json: object 'N/N/N"),
              std::string::npos);
}

TEST_F(LevelValidatorTest, RatesEachLevelByItsHardestStage) {
    // RateLevels uses the reports already in this list and appends those it has to play itself.
    // Stage01 is given, so Stage04 and Unreachable are added, which makes three.
    std::vector<tools::StageReport> stages{validator->Validate("Stages/Stage01")};
    const auto levels = validator->RateLevels(stages);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].path, "Levels/Still");
    // Hardness is 1 / hit rate of the hardest stage: 1.0 when every throw lands, 2.0 when half do,
    // and infinite when none do, as in the third level.
    EXPECT_EQ(levels[0].hardness, 1.0);
    EXPECT_FALSE(levels[0].moving);
    EXPECT_EQ(levels[1].path, "Levels/Moving");
    EXPECT_TRUE(levels[1].moving);
    const auto moving = std::find_if(stages.begin(), stages.end(),
                                     [](const auto& s) { return s.path == "Stages/Stage04"; });
    ASSERT_NE(moving, stages.end());
    // Stage01 has a rate of 1, so a lower one makes Stage04 the hardest stage of its level and the
    // one its hardness comes from.
    EXPECT_LT(moving->HitRate(), 1.0);
    EXPECT_DOUBLE_EQ(levels[1].hardness, 1.0 / moving->HitRate());
    EXPECT_TRUE(std::isinf(levels[2].hardness));
    // Each stage is played once, however many levels name it.
    EXPECT_EQ(stages.size(), 3u);

    std::ostringstream table;
    LevelValidator::PrintLevels(table, levels);
    EXPECT_NE(table.str().find("Levels/Never     never cleared  no      Stages/Unreachable"),
              std::string::npos)
        << table.str();
}

// Hardness by level in play order, the levels with a moving cup, and the
// levels a broken rule names (each broken rule names its level first).
TEST(DifficultyCurveTest, ChecksTheStepAndTheStillLevelsBeforeTheFirstMovingCup) {
    // Two rules are tried. A level may be at most twice as hard as the one just before it: 1, 2,
    // 4, 8 passes, 2.01 after 1 does not, and 3.5 is held against 1.5, not against the earlier 3.
    // The first moving cup needs four still levels before it: index 4 passes, index 3 fails. Later
    // moving levels are not checked, and step messages come before the moving-cup one.
    const double never = std::numeric_limits<double>::infinity();
    struct Case {
        std::vector<double> hardness;
        // Indexes from 0, while the names count from 1: index 3 is Level4.
        std::vector<int> moving;
        std::vector<std::string> named;
    } cases[] = {
        {{}, {}, {}},
        {{1, 1, 1, 1, 1.3, 2.5, 2.5}, {4, 5, 6}, {}},
        {{1, 2, 4, 8}, {}, {}},
        {{1, 2.01}, {}, {"Level2 (hardness 2.01) is more than 2 times as hard as Level1"}},
        {{3, 1, 1.5, 3.5}, {}, {"Level4 (hardness 3.50) is more than 2 times as hard as Level3"}},
        {{1, never}, {}, {"Level2 (hardness never cleared)"}},
        {{1, 1, 1, 1}, {3}, {"Level4 has the first moving cup after 3 still levels"}},
        {{1, 1, 3}, {0, 2}, {"Level3 (hardness 3.00)", "Level1 has the first moving cup after 0"}},
    };
    for (const Case& c : cases) {
        std::vector<LevelReport> levels;
        for (size_t i = 0; i < c.hardness.size(); ++i)
            levels.push_back({"Level" + std::to_string(i + 1),
                              {},
                              c.hardness[i],
                              std::find(c.moving.begin(), c.moving.end(), i) != c.moving.end()});
        const auto broken = DifficultyCurve::Check(levels);
        // Must stop on a different count, since the loop below indexes both lists.
        ASSERT_EQ(broken.size(), c.named.size()) << ::testing::PrintToString(broken);
        for (size_t i = 0; i < broken.size(); ++i)
            EXPECT_EQ(broken[i].rfind(c.named[i], 0), 0u) << broken[i];
    }
}

}  // namespace
