#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "tests/gameplay/levels/LevelFixture.h"

using namespace Gameplay;
using levels_test::kLevels;
using levels_test::kSpawn;

namespace {

class GeneratorTest : public ::testing::Test, public levels_test::LevelFixture {
protected:
    // The generator alone, with no level controller driving it.
    void SetUp() override {
        Build(false);
        game.Step(1.0f / 60);
    }
    size_t CupsOnTable(const Stage& stage) const {
        return stage.GetCupController()->RemainCups().size();
    }
};

TEST_F(GeneratorTest, AuthoredLevelsFirstThenRandomOnes) {
    for (int level = 0; level < static_cast<int>(kLevels.size()); ++level) {
        generator->ClearGenerator();
        generator->GenerateLevel(level);
        EXPECT_EQ(StageNames(), kLevels[level]) << "level " << level;
    }
    engine::Random::Shared().Seed(3);
    std::set<size_t> sizes;
    for (int i = 0; i < 40; ++i) {
        generator->ClearGenerator();
        generator->GenerateLevel(static_cast<int>(kLevels.size()) + i % 3);
        const auto names = StageNames();
        sizes.insert(names.size());
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
        game.Step(1.0f / 60);  // the cleared stages go at the end of the frame
    }
    EXPECT_EQ(sizes, (std::set<size_t>{3, 4, 5}));
}

TEST_F(GeneratorTest, EnableStageLeavesExactlyOneActiveInBothBranches) {
    for (int level : {1, 7}) {  // authored, random
        generator->ClearGenerator();
        const auto& stages = generator->GenerateLevel(level);
        ASSERT_GE(stages.size(), 3u);
        for (const auto& stage : stages) {
            ASSERT_TRUE(stage);
            EXPECT_EQ(&stage->transform().Parent()->gameObject(), &generator->gameObject());
            EXPECT_EQ(stage->transform().Position(), kSpawn);
        }
        generator->EnableStage(0);
        std::vector<bool> expected(stages.size(), false);
        expected[0] = true;
        EXPECT_EQ(ActiveStages(), expected) << "level " << level;

        // Past the end: nothing changes.
        generator->EnableStage(static_cast<int>(stages.size()));
        EXPECT_EQ(ActiveStages(), expected) << "level " << level;
        generator->EnableStage(2);
        expected[0] = false;
        expected[2] = true;
        EXPECT_EQ(ActiveStages(), expected) << "level " << level;
    }
}

TEST_F(GeneratorTest, RebornReplacesOneStageInPlaceWithAllItsCups) {
    const auto& stages = generator->GenerateLevel(1);
    generator->EnableStage(1);
    const std::vector<engine::Ref<Stage>> before = stages;
    Stage& old = *before[1];
    old.transform().SetPosition(kSpawn + glm::vec3(0, 0, 1));  // a moved stage keeps its place
    LandAllCups(old);
    game.Step(0.6f);
    ASSERT_EQ(CupsOnTable(old), 0u);

    generator->Reborn(1);
    EXPECT_EQ(&generator->GeneratedStages(), &stages);  // the same list object
    EXPECT_EQ(StageNames(), kLevels[1]);
    EXPECT_EQ(stages[0], before[0]);
    EXPECT_EQ(stages[2], before[2]);
    ASSERT_NE(stages[1], before[1]);
    Stage& fresh = *stages[1];
    EXPECT_TRUE(fresh.gameObject().ActiveInHierarchy());
    EXPECT_EQ(fresh.transform().Position(), kSpawn + glm::vec3(0, 0, 1));
    EXPECT_EQ(CupsOnTable(fresh), 3u);
    EXPECT_FALSE(old.gameObject().ActiveSelf());  // out of play at once, gone at the frame's end
    game.Step(1.0f / 60);
    EXPECT_FALSE(before[1]);

    EXPECT_THROW(generator->Reborn(3), std::out_of_range);
    EXPECT_THROW(generator->Reborn(-1), std::out_of_range);
}

TEST_F(GeneratorTest, ClearGeneratorEndsEveryStageAndReleasesWhatNothingHolds) {
    const std::vector<engine::Ref<Stage>> made = generator->GenerateLevel(1);
    assets.Load<engine::Template>("Stages/Unused");  // loaded, then held by nothing
    ASSERT_TRUE(assets.IsLoaded("Stages/Unused"));
    generator->ClearGenerator();
    EXPECT_TRUE(generator->GeneratedStages().empty());
    EXPECT_FALSE(assets.IsLoaded("Stages/Unused"));
    // The level content's stages stay loaded for the next level.
    for (const auto& [path, cups] : levels_test::kStages)
        EXPECT_TRUE(assets.IsLoaded(path)) << path;
    game.Step(kFrame);
    for (const auto& stage : made) EXPECT_FALSE(stage);
}

// The level content's check reads every stage template before the first
// frame; the first level's clear comes before that level exists, and must
// release only what the content does not name.
TEST(GeneratorLoadingTest, TheFirstLevelsReadEachNamedTemplateOnceAndReleaseTheRest) {
    levels_test::LevelFixture level;
    level.Build();
    level.assets.Load<engine::Template>("Stages/Unused");  // loaded, then held by nothing
    level.game.Step(levels_test::LevelFixture::kFrame);    // the first level
    ASSERT_EQ(level.controller->StagesCount(), 1);
    for (int next = 0; next < 3; ++next) {
        level.controller->NextLevel();
        level.game.Step(levels_test::LevelFixture::kFrame);
    }
    for (const auto& [path, cups] : levels_test::kStages) {
        EXPECT_EQ(level.assets.ReadCount(path), 1) << path;
        EXPECT_TRUE(level.assets.IsLoaded(path)) << path;
    }
    EXPECT_FALSE(level.assets.IsLoaded("Stages/Unused"));
    EXPECT_EQ(level.assets.ReadCount("Stages/Unused"), 1);
}

}  // namespace
