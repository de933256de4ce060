#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/Camera.h"
#include "gameplay/effects/CameraShakeWrapper.h"
#include "gameplay/effects/PerlinCameraShake.h"
#include "gameplay/levels/LevelController.h"
#include "gameplay/levels/LevelsContainer.h"
#include "tests/app/GameFixture.h"

using namespace game_testing;

namespace {

class GameSceneTest : public GameFixture {};

TEST_F(GameSceneTest, SeenFromBehindTheLauncherDraggingUpAimsFartherAndRightAimsRight) {
    Play("Stages/Stage01");
    engine::render::Camera* camera = engine::render::Camera::Main(engine);
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->gameObject().GetComponent<Gameplay::PerlinCameraShake>(), nullptr);
    EXPECT_NE(camera->gameObject().GetComponent<Gameplay::CameraShakeWrapper>(), nullptr);
    const glm::vec3 spawn = Launcher().aimBounds->SpawnPoint();
    EXPECT_LT(camera->transform().Position().x, spawn.x);

    engine::Transform& marker = *Launcher().debugAimPoint;
    const glm::vec3 restScreen = camera->WorldToScreenPoint(marker.Position());
    // Up by 8% of the screen: 8 units along +x, short of the cup (no snap there).
    Hold(kThumb + glm::vec2(0.0f, 0.08f));
    const glm::vec3 far = marker.Position();
    const glm::vec3 farScreen = camera->WorldToScreenPoint(far);
    EXPECT_NEAR(far.x, spawn.x + 8.0f, 1e-3f);
    EXPECT_NEAR(far.z, spawn.z, 1e-3f);
    EXPECT_LT(farScreen.y, restScreen.y);  // higher on the screen (y down)

    // Then right as well: the aim goes toward -z, which the player sees on the right.
    MoveTo(kThumb + glm::vec2(0.1f, 0.08f));
    const glm::vec3 right = marker.Position();
    EXPECT_LT(right.z, spawn.z - 1.0f);
    EXPECT_GT(camera->WorldToScreenPoint(right).x, farScreen.x + 10.0f);
}

// The start checks the level content, which reads every stage template it
// names; the first level's clear must not release them for the generator to
// read them again, nor may later levels. Each is read once and stays held.
TEST_F(GameSceneTest, TheLevelRunReadsEachStageTemplateOnceAndKeepsTheNamedOnesHeld) {
    std::string why;
    ASSERT_TRUE(assets.CanPlay(true, why)) << why;
    const auto levels =
        assets.library().Load<Gameplay::LevelsContainer>(app::GameScene::kLevelsContainerPath);
    std::set<std::string> named(levels->allStagesPath.begin(), levels->allStagesPath.end());
    for (int i = 0; i < levels->PregeneratedLevelsCount(); ++i)
        named.insert(levels->GetLevel(i).Stages().begin(), levels->GetLevel(i).Stages().end());
    ASSERT_GE(named.size(), 12u);
    app::GameScene::Register(engine, std::nullopt);
    engine.scenes().LoadScene(app::GameScene::kName);
    Seconds(0.1f);
    Gameplay::LevelController* level = Gameplay::LevelController::Instance.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_GT(level->StagesCount(), 0);
    for (int next = 0; next < 3; ++next) {
        level->NextLevel();
        engine.Step(kFrame);
    }
    for (const std::string& path : named) {
        EXPECT_EQ(assets.library().ReadCount(path), 1) << path;
        EXPECT_TRUE(assets.library().IsLoaded(path)) << path;
    }
}

struct Ending {
    const char* name;
    glm::vec3 target;  // on Stages/Stage01: its one cup, or the block beside it
    bool clears;
};

class StageReplayTest : public GameFixture, public ::testing::WithParamInterface<Ending> {};

// Cleared or failed, the stage in play is swapped for a fresh copy once the
// pause is over, with its cup back and the launcher taking throws.
TEST_P(StageReplayTest, AnEndedStageIsReplacedByAFreshCopyAfterThePause) {
    Play("Stages/Stage01");
    int completed = 0, failed = 0;
    const auto onCompleted =
        Gameplay::Stage::OnStageCompletedEvent.Subscribe([&](Gameplay::Stage&) { ++completed; });
    const auto onFailed =
        Gameplay::Stage::OnStageFailedEvent.Subscribe([&](Gameplay::Stage&) { ++failed; });
    Gameplay::Stage* first = runner->CurrentStage();

    ASSERT_TRUE(StepUntil([&] { return Launcher().InputEnabled(); }, 2.0f));
    ThrowAt(GetParam().target);
    ASSERT_TRUE(StepUntil([&] { return completed + failed > 0; }, 5.0f));
    EXPECT_EQ(completed, GetParam().clears ? 1 : 0);
    EXPECT_EQ(failed, GetParam().clears ? 0 : 1);

    Seconds(app::SingleStageRunner::kReplayDelay - 0.1f);
    EXPECT_EQ(runner->CurrentStage(), first);
    EXPECT_EQ(runner->Plays(), 1);
    Seconds(0.2f);
    ASSERT_NE(runner->CurrentStage(), nullptr);
    EXPECT_NE(runner->CurrentStage(), first);
    EXPECT_EQ(runner->Plays(), 2);
    EXPECT_EQ(CurrentStage().gameObject().Name(), "Stages/Stage01");
    EXPECT_EQ(CurrentStage().GetCupController()->RemainCups().size(), 1u);
    EXPECT_TRUE(StepUntil([&] { return Launcher().InputEnabled(); }, 2.0f));
    // The old copy is gone, not left under the new one.
    EXPECT_EQ(engine.scenes().FindObjectsOfType<Gameplay::Stage>().size(), 1u);
    EXPECT_EQ(completed + failed, 1);

    Gameplay::Stage::OnStageCompletedEvent.Unsubscribe(onCompleted);
    Gameplay::Stage::OnStageFailedEvent.Unsubscribe(onFailed);
}

INSTANTIATE_TEST_SUITE_P(Endings, StageReplayTest,
                         ::testing::Values(Ending{"Cleared", {10, 0, 0}, true},
                                           Ending{"Failed", {10, 0, 2.3f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
