/*
 * The debug actions are run by name through the console, and their effect is read from the level
 * controller, the stored record, the preferences and the camera. Setup stores a record before
 * building the level, so each test begins on level 1 with 70 coins. Winning or losing a stage
 * works after a pause, so those tests step the game until the change shows, while the other
 * actions are checked at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "gameplay/debug/DebugOptions.h"
#include "gameplay/haptics/TapticBroker.h"
#include "sdk/debugconsole/DebugConsole.h"
#include "tests/gameplay/levels/LevelFixture.h"

using namespace Gameplay;

namespace {

class DebugOptionsTest : public ::testing::Test, public levels_test::LevelFixture {
protected:
    void SetUp() override {
        DebugOptions::Current().AddTo(console);
        prefs->SetString("Progress", R"({"_currentlevel":1,"_coinsCount":70,"_vibroDisabled":1})");
        // This key is no part of the progress record; it shows later whether the whole store was
        // cleared.
        prefs->SetInt("SomethingElse", 3);
        Build();
        game.Step(kFrame);
    }
    // The stored record switches vibration off, and the static flag would outlast the test.
    void TearDown() override { TapticBroker::TaptickDisabled = false; }
    // The fixture base is constructed before this member, so game already exists here.
    sdk::DebugConsole& console = game.Get<sdk::DebugConsole>();
};

TEST_F(DebugOptionsTest, TheFiveActionsAreListedByName) {
    EXPECT_EQ(console.ActionNames(),
              (std::vector<std::string>{"ToggleAimSpheres", "DeletePrefs", "WinLevel", "WinStage",
                                        "LoseStage"}));
    DebugOptions::Current().AddTo(console);  // listing again changes nothing
    EXPECT_EQ(console.ActionNames().size(), 5u);
}

TEST_F(DebugOptionsTest, WinStageTwiceAdvancesTwoStagesEachAfterItsOwnPause) {
    int ready = 0;
    controller->OnStageReadyEvent().Subscribe([&] { ++ready; });
    ASSERT_TRUE(console.Run("WinStage"));
    game.Step(0.3f);
    // The second win is asked for 0.3 seconds after the first. Both must count, one after the
    // other, leading to stage 1 and then stage 2.
    ASSERT_TRUE(console.Run("WinStage"));
    ASSERT_TRUE(StepUntil([&] { return ready == 1; }));
    EXPECT_EQ(controller->ActiveStage(), 1);
    ASSERT_TRUE(StepUntil([&] { return ready == 2; }));
    EXPECT_EQ(controller->ActiveStage(), 2);
    EXPECT_EQ(ActiveStages(), (std::vector<bool>{false, false, true}));
}

TEST_F(DebugOptionsTest, LoseStageFailsTheActiveStageAfterThePause) {
    int failed = 0;
    controller->OnStageFailedEvent().Subscribe([&] { ++failed; });
    console.Run("LoseStage");
    // Nothing has failed right after the command, which shows that the pause comes first.
    EXPECT_EQ(failed, 0);
    ASSERT_TRUE(StepUntil([&] { return failed == 1; }));
    EXPECT_EQ(controller->ActiveStage(), 0);
}

TEST_F(DebugOptionsTest, WinLevelMovesOnWithoutTheReward) {
    console.Run("WinStage");
    StepUntil([&] { return controller->ActiveStage() == 1; });
    console.Run("WinLevel");
    EXPECT_EQ(controller->Level(), 2);
    // The controller has moved to level 2, but the record still holds the 70 coins and level 1
    // from the setup.
    EXPECT_EQ(Record().Coins(), 70);
    EXPECT_EQ(Record().StoredAbsoluteLevel(), 1);
}

TEST_F(DebugOptionsTest, DeletePrefsLeavesAFreshRecordAloneInTheStoreAndQuits) {
    console.Run("DeletePrefs");
    EXPECT_TRUE(game.QuitRequested());
    // A second store opened on the same folder reads what reached the disk, not what the running
    // game holds in memory.
    engine::Preferences next(folder.path() / "data");  // the next start
    EXPECT_FALSE(next.HasKey("SomethingElse"));
    PlayerProgressContainer fresh(next);
    EXPECT_EQ(fresh.Progress().Currentlevel(), 0);
    EXPECT_EQ(fresh.Progress().Coins(), 0);
    EXPECT_FALSE(fresh.Progress().VibroDisabled());
}

TEST_F(DebugOptionsTest, ToggleAimSpheresFlipsTheMainCamerasLayerOne) {
    auto& camera = scene->CreateObject("Camera").AddComponent<engine::render::Camera>();
    camera.cullingMask = 0xFFFFFFFFu;
    console.Run("ToggleAimSpheres");  // off by default, so the first toggle shows them
    // The mask was already full, so showing the spheres changes nothing yet.
    EXPECT_EQ(camera.cullingMask, 0xFFFFFFFFu);
    console.Run("ToggleAimSpheres");
    // Only bit 1, value 2, is cleared, and all other layers stay visible.
    EXPECT_EQ(camera.cullingMask, 0xFFFFFFFDu);
    controller->SetSpheresState(true);
    EXPECT_EQ(camera.cullingMask, 0xFFFFFFFFu);
}

TEST_F(DebugOptionsTest, ActionsWithNothingToActOnAreLoggedNotFatal) {
    console.Run("WinStage");
    StepUntil([&] { return controller->ActiveStage() == 1; });
    console.Run("WinStage");
    StepUntil([&] { return controller->ActiveStage() == 2; });
    console.Run("WinStage");
    // The level has stages 0 to 2, so index 3 means that none is left to win. Each win is waited
    // for because it takes effect after its pause.
    StepUntil([&] { return controller->ActiveStage() == 3; });
    // The capture starts only now, so messages from the earlier wins cannot satisfy the checks.
    engine::LogCapture log;
    console.Run("WinStage");  // past the last stage
    EXPECT_TRUE(log.Contains("WinStage failed"));
    game.scenes().Destroy(controller->gameObject());
    // The destroyed controller goes at the end of a frame, so a step is needed before LoseStage
    // finds none.
    game.Step(kFrame);
    console.Run("LoseStage");
    EXPECT_TRUE(log.Contains("no level controller"));
}

}  // namespace
