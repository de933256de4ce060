/*
 * Drives a level controller through a small scene frame by frame and checks which events it
 * raises, in what order and at what game time, along with the active stage, the generated stages
 * and the stored progress. A test starts from an empty store with Build, or from a stored level
 * with StartAt. The first level appears only on the first Step after Build, so Listen has to run
 * between the two to catch "created". Stages are then finished by landing their cups and stepping
 * until the pause is over. One handler fills events and times together, so equal indices belong to
 * the same event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "tests/gameplay/levels/LevelFixture.h"

using namespace Gameplay;

namespace {

class LevelControllerTest : public ::testing::Test, public levels_test::LevelFixture {
protected:
    // Records the controller's five events in the order they come.
    void Listen() {
        // Makes one handler per event name. The inner lambda keeps only the pointer, which is
        // enough because the names are string literals and live as long as the program.
        auto record = [this](const char* name) {
            return [this, name] {
                events.push_back(name);
                times.push_back(game.time().time());
            };
        };
        controller->OnLevelCreatedEvent().Subscribe(record("created"));
        controller->OnLevelCompletedEvent().Subscribe(record("completed"));
        controller->OnStageDoneEvent().Subscribe(record("done"));
        controller->OnStageReadyEvent().Subscribe(record("ready"));
        controller->OnStageFailedEvent().Subscribe(record("failed"));
    }
    // Starts at `level` with the controller's first frame run.
    void StartAt(int level) {
        // Stored before Build so that the controller's first frame finds it. StartAt(2) stores
        // {"_currentlevel":2} and comes up on the level of eight stages.
        prefs->SetString("Progress", R"({"_currentlevel":)" + std::to_string(level) + "}");
        Build();
        Listen();
        game.Step(kFrame);
    }
    std::vector<std::string> events;
    std::vector<double> times;  // of each event, in game time
};

TEST_F(LevelControllerTest, FirstStartWithAnEmptyStoreCreatesLevelZeroOnTheFirstFrame) {
    Build();
    Listen();
    EXPECT_EQ(LevelController::Instance.Get(), controller);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(controller->ProgressPercent(), 0);  // no stages yet: defined, not a division by zero
    game.Step(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"created"}));
    EXPECT_EQ(controller->Level(), 0);
    EXPECT_EQ(controller->ActiveStage(), 0);
    EXPECT_EQ(controller->StagesCount(), 1);
    EXPECT_EQ(controller->ProgressPercent(), 0);
    EXPECT_EQ(controller->Reward(), 25);
    // The addresses are equal: the controller hands out the generator's own list, which later
    // rebuilds change. Tests that compare old stages with new ones therefore copy it first.
    EXPECT_EQ(&controller->CurrentStages(), &generator->GeneratedStages());
    // Creating the first level writes nothing, so the key is still absent after a start without
    // play.
    EXPECT_FALSE(prefs->HasKey("Progress"));
}

TEST_F(LevelControllerTest, SingleStageLevelCompletesAfterThePause) {
    Build();
    Listen();
    game.Step(kFrame);
    // Drops "created", so that index 0 of both vectors is the "done" of this stage.
    events.clear();
    times.clear();
    LandAllCups(controller->CurrentStage());
    const double landed = game.time().time();
    ASSERT_TRUE(StepUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"done", "completed", "ready"}));
    // Done when the cups' half-second removal ends, the rest 0.6 s later, each to the frame.
    EXPECT_NEAR(times[0] - landed, 0.5, 1.5 * kFrame);
    EXPECT_NEAR(times[1] - times[0], 0.6, 1.5 * kFrame);
    EXPECT_EQ(times[2], times[1]);
    // The index now stands one past the only stage. That gives 100 percent, and it is why
    // CurrentStage has nothing to return and throws.
    EXPECT_EQ(controller->ActiveStage(), 1);
    EXPECT_EQ(controller->ProgressPercent(), 100);
    EXPECT_THROW(controller->CurrentStage(), std::out_of_range);
    EXPECT_EQ(controller->Level(), 0);  // the victory window advances it
    EXPECT_EQ(Record().StoredAbsoluteLevel(), 1);
}

TEST_F(LevelControllerTest, StagesAdvanceOneAtATimeWithTheProgressInPercent) {
    StartAt(2);  // eight stages
    // The next stage is up before it is announced.
    std::vector<bool> activeWhenReady;
    controller->OnStageReadyEvent().Subscribe([&] { activeWhenReady = ActiveStages(); });
    // Halves round to the even neighbour: 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and
    // gives 38.
    const struct {
        int done;
        int percent;
    } steps[] = {{1, 12}, {2, 25}, {3, 38}, {4, 50}};
    for (const auto& step : steps) {
        CompleteActiveStage();
        EXPECT_EQ(controller->ActiveStage(), step.done);
        EXPECT_EQ(controller->ProgressPercent(), step.percent) << step.done << " of 8";
        std::vector<bool> active(8, false);
        active[step.done] = true;
        EXPECT_EQ(ActiveStages(), active);
        EXPECT_EQ(activeWhenReady, active);
    }
    // Four stages are done but the level is not, so they show in the running total while the
    // stored one stays at 0.
    EXPECT_EQ(Record().AbsoluteLevel(), 4);
    EXPECT_EQ(Record().StoredAbsoluteLevel(), 0);

    // The first scene is unloaded and a frame run before StartAt builds the second, which replaces
    // the container, generator and controller and overwrites the stored level in the same store.
    game.scenes().UnloadScene(*scene);
    game.Step(kFrame);
    StartAt(1);  // three stages
    CompleteActiveStage();
    CompleteActiveStage();
    // 2 of 3 is 66.7 percent, rounded up.
    EXPECT_EQ(controller->ProgressPercent(), 67);
}

TEST_F(LevelControllerTest, RestartOnTheSecondOfThreeStagesGoesBackToTheFirst) {
    StartAt(1);
    CompleteActiveStage();
    const std::vector<engine::Ref<Stage>> before = controller->CurrentStages();
    events.clear();
    // A count can't be -1, so a handler that never ran is told apart from one that saw 0.
    int attemptsWhenCreated = -1;  // the attempt is counted once the new level is out
    controller->OnLevelCreatedEvent().Subscribe(
        [&] { attemptsWhenCreated = Record().TotalAttemptsCount(); });
    controller->Restart();
    EXPECT_EQ(events, (std::vector<std::string>{"created"}));
    EXPECT_EQ(attemptsWhenCreated, 0);
    EXPECT_EQ(controller->Level(), 1);
    EXPECT_EQ(controller->ActiveStage(), 0);
    // The generated objects are named by their template's path, so they compare directly with the
    // authored list.
    EXPECT_EQ(StageNames(), levels_test::kLevels[1]);
    EXPECT_EQ(ActiveStages(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Record().TotalAttemptsCount(), 1);
    EXPECT_EQ(Record().SessionAttemptsCount(), 1);
    // StoredProgress opens a second Preferences on the folder, so this passes only if the attempt
    // has really been written out.
    EXPECT_NE(StoredProgress().find("\"_totalAttemptsCount\":1"), std::string::npos);
    game.Step(kFrame);
    for (const auto& stage : before) EXPECT_FALSE(stage);  // the old stages are gone
}

TEST_F(LevelControllerTest, APauseUnderWayRunsOutThroughRestartAndNextLevel) {
    struct Case {
        const char* name;
        bool fail;
        void (LevelController::*rebuild)();
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"completed, then Restart", false, &LevelController::Restart, {"done", "created", "ready"}},
        {"failed, then NextLevel", true, &LevelController::NextLevel, {"created", "failed"}},
    };
    StartAt(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Stage& stage = controller->CurrentStage();
        if (c.fail)
            Stage::OnStageFailedEvent(stage);
        else
            LandAllCups(stage);
        // A failure raises no event when its pause begins, so that case goes on without a step. A
        // completion is stepped through the cups' removal until "done".
        StepUntil([&] { return c.fail || !events.empty(); });  // done: the pause begins
        // Well inside the completion's 0.6 s pause, so the rebuild happens while it still runs and
        // its "ready" comes after "created".
        game.Step(0.2f);
        (controller->*c.rebuild)();
        ASSERT_TRUE(StepUntil([&] { return events.size() == c.events.size(); }));
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(LevelControllerTest, TheAimSpheresSettingIsAppliedWhenTheControllerIsCreated) {
    constexpr uint32_t kShown = 0xFFFFFFFFu, kHidden = 0xFFFFFFFDu;  // layer 1: the bit of value 2
    // Without a controller, because the setting has to be in place before one is created.
    Build(false);
    auto& camera = scene->CreateObject("Camera").AddComponent<engine::render::Camera>();
    for (const bool draw : {true, false}) {
        SCOPED_TRACE(draw);
        // The mask starts as the opposite of the expected result, so a controller that left it
        // alone would fail in both rounds.
        camera.cullingMask = draw ? kHidden : kShown;
        engine::GameObject* made = nullptr;
        {  // created when the scope ends, with its scene values set
            engine::Scene::BuildScope hold(*scene);
            made = &scene->CreateObject("LevelController");
            auto& madeController = made->AddComponent<LevelController>();
            madeController.generator = generator;
            madeController.Debug_DrawSpheres = draw;
        }
        EXPECT_EQ(camera.cullingMask, draw ? kShown : kHidden);
        container->InjectGameObject(*made);  // its first frame reads the progress
        // The controller is removed and a frame run before the next round makes another.
        game.scenes().Destroy(*made);
        game.Step(kFrame);
    }
}

TEST_F(LevelControllerTest, ContinueAfterAFailureReplacesOnlyTheActiveStage) {
    StartAt(1);
    CompleteActiveStage();
    Stage& failed = controller->CurrentStage();
    Cup& first = *failed.stageCups[0];
    first.OnHitCupTriggerHandler(first.gameObject());  // one cup of three gone...
    // Longer than the half-second removal, so the stage of three is down to two cups when it
    // fails.
    game.Step(0.6f);
    Stage::OnStageFailedEvent(failed);  // ...then the ball bursts
    events.clear();
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(controller->ActiveStage(), 1);
    const std::vector<engine::Ref<Stage>> before = controller->CurrentStages();

    events.clear();
    controller->Continue();
    // Continue swaps the stage silently, with neither "created" nor "ready".
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(controller->ActiveStage(), 1);
    EXPECT_EQ(controller->Level(), 1);
    const auto& stages = controller->CurrentStages();
    EXPECT_EQ(stages[0], before[0]);
    EXPECT_EQ(stages[2], before[2]);
    ASSERT_NE(stages[1], before[1]);
    // Three cups where the failed stage had two left shows a fresh stage rather than a repaired
    // one.
    EXPECT_EQ(stages[1]->GetCupController()->RemainCups().size(), 3u);  // every cup is back
    EXPECT_EQ(ActiveStages(), (std::vector<bool>{false, true, false}));
    game.Step(1.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(LevelControllerTest, NextLevelBanksEveryCompletionIncludingThoseBeforeARestart) {
    StartAt(1);
    CompleteActiveStage();
    CompleteActiveStage();
    controller->Restart();  // the addon of 2 survives the restart
    // Three more completions finish the level: 2 carried over plus 3 makes the 5 stored.
    for (int i = 0; i < 3; ++i) CompleteActiveStage();
    EXPECT_EQ(Record().StoredAbsoluteLevel(), 5);
    Record().AddCoins(controller->Reward());
    events.clear();
    controller->NextLevel();
    EXPECT_EQ(events, (std::vector<std::string>{"created"}));
    EXPECT_EQ(controller->Level(), 2);
    EXPECT_EQ(controller->ActiveStage(), 0);
    EXPECT_EQ(Record().AbsoluteLevel(), 5);
    const std::string stored = StoredProgress();
    EXPECT_NE(stored.find("\"_currentlevel\":2"), std::string::npos);
    EXPECT_NE(stored.find("\"_coinsCount\":25"), std::string::npos);
    EXPECT_NE(stored.find("\"_storedAbsoluteLevel\":5"), std::string::npos);
}

TEST_F(LevelControllerTest, WinCurrentLevelMidLevelBanksTheStagesSoFarWithoutCompletion) {
    StartAt(1);
    CompleteActiveStage();
    CompleteActiveStage();
    events.clear();
    // Two of three stages are done. The level is left without "completed" and without coins, but
    // both stages count in the stored total.
    controller->WinCurrentLevel();
    EXPECT_EQ(events, (std::vector<std::string>{"created"}));
    EXPECT_EQ(controller->Level(), 2);
    EXPECT_EQ(controller->ActiveStage(), 0);
    EXPECT_EQ(Record().StoredAbsoluteLevel(), 2);
    EXPECT_EQ(Record().Coins(), 0);
}

TEST_F(LevelControllerTest, LevelsPastTheAuthoredOnesAreDrawnAnewOnRestart) {
    // The authored levels are 0 to 2, so their number, 3, is the first level drawn from the pool,
    // with three to five stages.
    StartAt(static_cast<int>(levels_test::kLevels.size()));
    const auto first = StageNames();
    EXPECT_GE(first.size(), 3u);
    EXPECT_LE(first.size(), 5u);
    EXPECT_EQ(ActiveStages()[0], true);
    bool differed = false;
    // A redraw may repeat the first by chance, so up to ten are tried and the first different one
    // ends the loop.
    for (int i = 0; i < 10 && !differed; ++i) {
        controller->Restart();
        differed = StageNames() != first;
    }
    EXPECT_TRUE(differed);
}

}  // namespace
