// The splash overlay on a code-built scene: its first fill, the final fill
// once the Ui scene is announced, and when it goes.
#include <gtest/gtest.h>

#include <vector>

#include "app/LoadingSceneIniter.h"
#include "app/SplashScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using Core::Scenes::LoadingSceneIniter;

namespace {

// One step of simulated time, so 30 steps make half a second.
constexpr float kFrame = 1.0f / 60.0f;

class SplashScreenTest : public ::testing::Test {
protected:
    // The log switch is shared by the whole process, so the value read when the fixture was built
    // is put back for the tests that follow.
    ~SplashScreenTest() override {
        engine.Shutdown();
        engine::Log::SetEnabled(logWas);
    }
    // The overlay as a scene file makes it: built whole, then woken.
    SplashScreen& MakeOverlay(float delay = 0.5f, bool keepLog = false) {
        engine::Scene& scene = engine.scenes().CreateScene("Splash");
        // The hold keeps the new objects from waking until Wake is called, so the splash first
        // runs with its slider, delay and log choice already set.
        engine::Scene::BuildScope hold(scene);
        engine::ui::RectTransform& root = engine::ui::CreateUiObject(scene, "SplashOverlay");
        engine::ui::RectTransform& bar = engine::ui::CreateUiObject(root, "Bar");
        bar.gameObject().AddComponent<engine::ui::Image>();
        auto& splash = root.gameObject().AddComponent<SplashScreen>();
        splash._slider = bar.gameObject().GetComponent<engine::ui::Image>();
        splash.onLoadDelayInterval = delay;
        splash.keepEngineLog = keepLog;
        hold.Wake();
        overlay = &splash;
        slider = bar.gameObject().GetComponent<engine::ui::Image>();
        return splash;
    }
    // Reads the bar through its ref, so it may be called only while the bar exists.
    float Fill() const { return slider->FillAmount(); }
    bool Up() const { return engine.scenes().FindObjectOfType<SplashScreen>(true) != nullptr; }

    // Mutable so that the const Up can search the scenes through it.
    mutable engine::Engine engine;
    engine::Ref<SplashScreen> overlay;
    engine::Ref<engine::ui::Image> slider;
    bool logWas = engine::Log::Enabled();
};

// Each round runs in an engine of its own, because the settings are applied in the overlay's first
// frame. The log is switched on again at the start of a round, since the one with keep false
// leaves it off.
TEST_F(SplashScreenTest, ItsFirstFrameSetsTheFrameRateAndSwitchesTheLogOffUnlessKept) {
    for (const bool keep : {false, true}) {
        engine::Engine own;
        engine::Log::SetEnabled(true);
        engine::Scene& scene = own.scenes().CreateScene("Splash");
        auto& splash = scene.CreateObject("SplashOverlay").AddComponent<SplashScreen>();
        splash.keepEngineLog = keep;
        EXPECT_TRUE(engine::Log::Enabled()) << "not before its first frame";
        own.Step(kFrame);
        EXPECT_EQ(own.time().targetFrameRate(), SplashScreen::kTargetFrameRate);
        EXPECT_EQ(engine::Log::Enabled(), keep);
        own.Shutdown();
    }
}

TEST_F(SplashScreenTest, TheBarStartsEmptyAndFillsToFourFifthsInATenthOfASecond) {
    MakeOverlay();
    EXPECT_EQ(Fill(), 0.0f);
    engine.StepFrames(4, kFrame);
    EXPECT_GT(Fill(), 0.0f);
    EXPECT_LT(Fill(), SplashScreen::kFakeFill);
    engine.StepFrames(30, kFrame);
    EXPECT_FLOAT_EQ(Fill(), SplashScreen::kFakeFill);
    EXPECT_TRUE(Up()) << "it waits for the Ui scene";
}

TEST_F(SplashScreenTest, TheUiSceneMidFillStopsTheFirstFillWhereItIsAndFillsOnToTheEnd) {
    MakeOverlay();
    // Three frames are 0.05 seconds, about half of the first fill's time, so the bar stands
    // strictly between empty and four fifths when the event comes.
    engine.StepFrames(3, kFrame);
    const float where = Fill();
    ASSERT_GT(where, 0.0f);
    ASSERT_LT(where, SplashScreen::kFakeFill);
    // The event is raised by hand in place of a real Ui scene load, which keeps the moment of the
    // announcement exact.
    LoadingSceneIniter::OnUISceneLoadedEvent();
    std::vector<float> fills;
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step(kFrame);
        fills.push_back(Fill());
    }
    // Stopped without completing: never set to 0.8 on the way, rising from where it stood.
    EXPECT_GE(fills.front(), where);
    EXPECT_LT(fills.front(), where + 0.1f);
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << i;
    // Index 27 is the 28th frame after the event, 0.467 seconds in, so the bar may not be full
    // yet. The 30th frame is 0.5 seconds and must complete it.
    EXPECT_LT(fills[27], 1.0f) << "the final fill takes half a second";
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
}

// The ten frames before the event are 0.167 seconds, so the first fill is over and the times
// measured belong to the final fill and the delay alone. The 120 frame limit is two seconds, well
// above the half second of filling plus the longest delay.
TEST_F(SplashScreenTest, TheOverlayGoesItsDelayAfterTheBarIsFullNotWhenItFills) {
    for (const float delay : {0.5f, 0.2f, 0.0f}) {
        MakeOverlay(delay);
        engine.StepFrames(10, kFrame);
        LoadingSceneIniter::OnUISceneLoadedEvent();
        int frame = 0, fullAt = -1, goneAt = -1;
        for (; frame < 120 && goneAt < 0; ++frame) {
            engine.Step(kFrame);
            // With no delay the overlay can go in the very step that fills the bar. The image is
            // then gone before it can be read, so a dead slider counts as full too.
            if (fullAt < 0 && (!slider || Fill() == 1.0f)) fullAt = frame;
            if (!Up()) goneAt = frame;
        }
        ASSERT_GE(fullAt, 0) << delay;
        ASSERT_GE(goneAt, 0) << delay;
        // Frames are counted from 0, so a fill that ends on the 30th step gives 29 frames, or
        // 0.483 seconds. The tolerance of one and a half frames takes in that offset and one step
        // of rounding.
        EXPECT_NEAR(fullAt * kFrame, SplashScreen::kFinalFillSeconds, 1.5f * kFrame) << delay;
        EXPECT_NEAR((goneAt - fullAt) * kFrame, delay, 1.5f * kFrame) << delay;
        // The next round creates a scene of the same name, so this one is unloaded first.
        engine.scenes().UnloadScene(*engine.scenes().GetSceneByName("Splash"));
    }
}

// The subscriber count falls from two to one when the overlay is destroyed, so exactly one
// subscription goes with it. Raising the event afterwards shows that no handler is left pointing
// at the destroyed overlay.
TEST_F(SplashScreenTest, TheOverlaySurvivesSceneLoadsAndUnsubscribesWhenItGoes) {
    engine.scenes().Register("Next", [](engine::Scene&) {});
    MakeOverlay();
    EXPECT_EQ(LoadingSceneIniter::OnUISceneLoadedEvent.Count(), 2u);
    engine.scenes().LoadScene("Next");
    engine.Step(kFrame);
    EXPECT_TRUE(Up());
    engine.scenes().Destroy(overlay->gameObject());
    engine.Step(kFrame);
    EXPECT_FALSE(Up());
    EXPECT_EQ(LoadingSceneIniter::OnUISceneLoadedEvent.Count(), 1u);
    EXPECT_NO_THROW(LoadingSceneIniter::OnUISceneLoadedEvent());
}

}  // namespace
