/*
 * Writes small level files into a temporary folder, loads them through an asset library and checks
 * what comes back. Authored levels must read as written, unplayable settings must be refused with
 * a message naming the value and the file, and random levels must stay in range and repeat for a
 * seed. The constructor writes the stage templates and two levels that the tests refer to. Each
 * test then writes its own container file before loading it, and loading also follows the paths
 * inside, so every template named there has to exist by then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Random.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/levels/LevelsContainer.h"
#include "tests/support/TempFolder.h"

using namespace Gameplay;

namespace {

class LevelsContainerTest : public ::testing::Test {
protected:
    LevelsContainerTest() {
        for (const char* name : {"A", "B", "C", "D", "E"})
            Write(std::string("Stages/") + name,
                  R"({"name": "Stage", "components": [{"type": "Stage"}]})");
        Write("Stages/Plain", R"({"name": "NoStage"})");
        Write("Levels/One", R"({"stagesPath": ["Stages/A"]})");
        // A level may use the same stage twice; only the random draw requires distinct paths.
        Write("Levels/Three", R"({"stagesPath": ["Stages/A", "Stages/B", "Stages/A"]})");
    }
    void Write(const std::string& path, const std::string& text) {
        const auto file = folder.path() / (path + ".json");
        // Makes the folder named in the path, such as Levels, and does nothing if it is there
        // already.
        std::filesystem::create_directories(file.parent_path());
        testing_support::WriteText(file, text);
    }
    // Both lists go in as raw JSON text, brackets included, which lets a case pass something like
    // [null].
    static std::string Container(const std::string& levels, const std::string& pool, int min,
                                 int max) {
        return R"({"levels": )" + levels + R"(, "allStagesPath": )" + pool +
               R"(, "randomLevelsInfo": {"MinStagesCount": )" + std::to_string(min) +
               R"(, "MaxStagesCount": )" + std::to_string(max) + "}}";
    }
    // A library reading the fixture's files with the game's components.
    std::unique_ptr<engine::AssetLibrary> Library() {
        auto library = std::make_unique<engine::AssetLibrary>(folder.path());
        Gameplay::RegisterComponents(library->Components());
        return library;
    }
    testing_support::TempFolder folder;
};

// Five distinct paths, just enough for the largest maximum used here, 5.
const char* kPool = R"(["Stages/A", "Stages/B", "Stages/C", "Stages/D", "Stages/E"])";

TEST_F(LevelsContainerTest, ReadsAuthoredLevelsAndThePool) {
    Write("Levels/Good", Container(R"(["Levels/One", "Levels/Three"])", kPool, 3, 5));
    auto assets = Library();
    auto levels = assets->Load<LevelsContainer>("Levels/Good");
    EXPECT_EQ(levels->PregeneratedLevelsCount(), 2);
    EXPECT_EQ(levels->GetLevel(1).Stages(),
              (std::vector<std::string>{"Stages/A", "Stages/B", "Stages/A"}));
    // With two levels the valid indices are 0 and 1, so both the first index past the end and a
    // negative one throw.
    EXPECT_THROW(levels->GetLevel(2), std::out_of_range);
    EXPECT_THROW(levels->GetLevel(-1), std::out_of_range);
}

TEST_F(LevelsContainerTest, RefusesSettingsThatCannotBePlayed) {
    struct Case {
        const char* name;
        std::string file;       // written as Levels/Bad
        std::string mustName;   // the offending value, in the message
        std::string namedFile;  // the file the message names
    };
    // The pool is measured by distinct paths: A, B, A, C has four entries but only three different
    // ones, too few for a maximum of 4.
    const Case cases[] = {
        {"min above max", Container("[]", kPool, 4, 3), "4 is above MaxStagesCount 3",
         "Levels/Bad.json"},
        {"min below one", Container("[]", kPool, 0, 3), "0 is below 1", "Levels/Bad.json"},
        {"pool too small for max",
         Container("[]", R"(["Stages/A", "Stages/B", "Stages/A", "Stages/C"])", 3, 4),
         "4 is more than the 3 distinct paths", "Levels/Bad.json"},
        {"pool path names no template", Container("[]", R"(["Stages/A", "Stages/Nope"])", 1, 1),
         "'Stages/Nope' names no stage template", "Levels/Bad.json"},
        {"pool path leaves the assets folder", Container("[]", R"(["../Stages/A"])", 1, 1),
         "'../Stages/A' is not a plain relative asset path", "Levels/Bad.json"},
        {"level path names no template", Container(R"(["Levels/Broken"])", kPool, 3, 5),
         "'Stages/Missing' names no stage template", "Levels/Broken.json"},
        {"level without stages", Container(R"(["Levels/Empty"])", kPool, 3, 5),
         "a level needs at least one stage", "Levels/Empty.json"},
        {"null level", Container(R"([null])", kPool, 3, 5), "null is not a level",
         "Levels/Bad.json"},
    };
    // For these two levels the message has to name the level's own file, not the container that
    // lists it.
    Write("Levels/Broken", R"({"stagesPath": ["Stages/A", "Stages/Missing"]})");
    Write("Levels/Empty", R"({"stagesPath": []})");
    for (const Case& c : cases) {
        Write("Levels/Bad", c.file);
        // A new library for each case, so that the rewritten Levels/Bad can't be answered from an
        // earlier load.
        auto assets = Library();
        // Caught by hand rather than with EXPECT_THROW because the message is checked too.
        // Reaching the line after the load means the file was accepted.
        try {
            assets->Load<LevelsContainer>("Levels/Bad");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const engine::ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.mustName), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(message.find(c.namedFile), std::string::npos) << c.name << ": " << message;
        }
    }
}

TEST_F(LevelsContainerTest, RandomLevelsHoldDistinctPathsWithinTheRange) {
    Write("Levels/Good", Container("[]", kPool, 3, 5));
    auto assets = Library();
    auto levels = assets->Load<LevelsContainer>("Levels/Good");
    // A fixed seed gives the same 200 draws on every run, so the checks that every size and every
    // path turns up can't fail by chance.
    engine::Random::Shared().Seed(7);
    std::set<size_t> sizes;
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) {
        const auto paths = levels->GetRandomLevel();
        sizes.insert(paths.size());
        // A set drops repeats, so the sizes agree only if all paths of the level differ.
        EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
        drawn.insert(paths.begin(), paths.end());
    }
    // Both ends of the range are included: levels of 3 and of 5 stages do come up, and no other
    // size than 3, 4 or 5.
    EXPECT_EQ(sizes, (std::set<size_t>{3, 4, 5}));
    EXPECT_EQ(drawn.size(), 5u);  // every pool entry comes up

    // The same draws again for the same seed: the game takes no randomness of its own.
    engine::Random::Shared().Seed(11);
    const auto first = levels->GetRandomLevel();
    engine::Random::Shared().Seed(11);
    EXPECT_EQ(levels->GetRandomLevel(), first);
}

}  // namespace
