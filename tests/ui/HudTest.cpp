/*
 * Runs the coin counter of the game HUD against real saved progress and checks three outputs after
 * each change: the label's text, the chip's scale and the recorded haptic taps. The fixture builds
 * the view and its controller, but the counter follows the coins only between Initialize and
 * Dispose. Tests change the coins through the progress object, never through the view, and step
 * the engine where an animation has to play out.
 */
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/platform/Preferences.h"
#include "gameplay/haptics/TapticBroker.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "sdk/haptics/Haptics.h"
#include "tests/support/TempFolder.h"
#include "ui/screens/game/GameHud.h"
#include "ui/screens/game/HudController.h"

namespace uitest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The HUD as the Ui scene builds it, over a player's saved progress of 40 coins.
class HudTest : public WindowFixture {
protected:
    // The controller already exists when the coins are set, so the 40 reaches the label only
    // through Initialize. Taps recorded during the setup are dropped.
    HudTest() {
        progress.Progress().SetCoins(40);
        haptics.Clear();
    }
    // Runs while the view and the progress are still alive. One test has disposed the controller
    // by then, so Dispose must stand a second call.
    ~HudTest() override { controller.Dispose(); }

    const engine::ui::Label& Count() const { return *hud.view->resourceWidgetView->label.Get(); }
    float ChipScale() const {
        return hud.view->resourceWidgetView->bouncer->transform().LocalScale().x;
    }
    // Starts from the present scale, so a chip that never moves gives exactly that value back.
    float HighestChipScaleOver(int frames) {
        float highest = ChipScale();
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrame);
            highest = std::max(highest, ChipScale());
        }
        return highest;
    }

    testing_support::TempFolder folder;
    // Each of these is built over the one before it, and destruction goes the other way, so the
    // folder outlives the preferences stored in it.
    engine::Preferences prefs{folder.path()};
    Gameplay::PlayerProgressContainer progress{prefs};
    sdk::HapticsRecorder haptics;
    UI::Hud::GameHud hud = UI::Hud::GameHud::Build(canvas.rectTransform(), style);
    UI::Hud::HudController controller{*hud.view, progress};
};

TEST_F(HudTest, TheCounterShowsTheCoinsAtStartWithoutABumpOrATick) {
    controller.Initialize();
    EXPECT_EQ(Count().text, "40");
    EXPECT_FLOAT_EQ(HighestChipScaleOver(30), 1.0f);
    EXPECT_TRUE(haptics.Taps().empty());
}

TEST_F(HudTest, EachChangeOfTheCoinsBumpsTheCounterAndTicksOnce) {
    controller.Initialize();
    progress.Progress().AddCoins(2);
    EXPECT_EQ(Count().text, "42");
    EXPECT_GT(HighestChipScaleOver(30), 1.1f);
    progress.Progress().AddCoins(3);
    EXPECT_EQ(Count().text, "45");
    // One light tap for each change, not for each coin: 2 and 3 coins make two taps.
    EXPECT_EQ(haptics.Taps(),
              (std::vector<sdk::HapticImpact>{sdk::HapticImpact::Light, sdk::HapticImpact::Light}));
}

TEST_F(HudTest, VibrationSwitchedOffSilencesTheTickButNotTheCounter) {
    controller.Initialize();
    // The switch is static and outlives the fixture, so it is set back before the checks and the
    // next test starts with vibration on.
    Gameplay::TapticBroker::TaptickDisabled = true;
    progress.Progress().AddCoins(5);
    Gameplay::TapticBroker::TaptickDisabled = false;
    EXPECT_EQ(Count().text, "45");
    EXPECT_TRUE(haptics.Taps().empty());
}

TEST_F(HudTest, AfterDisposeTheCounterNoLongerFollows) {
    controller.Initialize();
    controller.Dispose();
    progress.Progress().AddCoins(5);
    EXPECT_EQ(Count().text, "40");
    EXPECT_TRUE(haptics.Taps().empty());
}

// The flight pays into the progress, and the counter follows every share.
TEST_F(HudTest, TheCounterFollowsACoinFlightShareByShare) {
    controller.Initialize();
    // 25 coins over 10 flying ones make nine shares of 2, and the last share takes the remaining
    // 7: 40 + 18 = 58, then 65.
    hud.spawner->displayedCoins = 10;
    std::vector<std::string> seen;
    hud.spawner->SpawnCoins(25, [&](int share) {
        progress.Progress().AddCoins(share);
        // Read inside the callback, so the label must already be up to date when AddCoins returns.
        seen.push_back(Count().text);
    });
    // Five seconds of frames at most, so a flight that never lands fails the checks instead of
    // hanging the test.
    for (int i = 0; i < 300 && hud.spawner->IsFlying(); ++i) engine.Step(kFrame);
    EXPECT_EQ(seen, (std::vector<std::string>{"42", "44", "46", "48", "50", "52", "54", "56", "58",
                                              "65"}));
    EXPECT_EQ(progress.Progress().Coins(), 65);
    EXPECT_EQ(haptics.Taps().size(), 10u);
}

}  // namespace
}  // namespace uitest
