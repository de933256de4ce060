// The victory window over a scripted level flow and ad network, with the real
// window manager, coin flight and ads facade: what it shows, what the claim
// credits and when the next level starts and the window closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/levels/ILevelControllable.h"
#include "gameplay/levels/ILevelEventable.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "sdk/haptics/Haptics.h"
#include "services/ads/AdsService.h"
#include "services/ads/IAdsAdapter.h"
#include "tests/support/ScriptedAdsAdapter.h"
#include "tests/support/TempFolder.h"
#include "ui/screens/victory/VictoryWindowController.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"
#include "ui/windows/commands/factories/HideWindowCommandFactory.h"

namespace uitest {
namespace {

using Integration::Scripts::Ads::AdsService;
using Windows::VictoryWindow::VictoryWindowController;
using Windows::VictoryWindow::VictoryWindowModel;
using Windows::VictoryWindow::VictoryWindowView;
namespace commands = UI::Windows::WindowsController::Commands;
constexpr float kFrame = 1.0f / 60.0f;

// The level flow as the windows see it; the next level is announced as the real one does.
class ScriptedLevel final : public engine::Component,
                            public Gameplay::ILevelControllable,
                            public Gameplay::ILevelEventable {
public:
    // Counted from zero, while the window's label counts from one. nextLevels counts the NextLevel
    // calls, so a test can tell one advance from two.
    int level = 0, reward = 25, nextLevels = 0;
    int Level() const override { return level; }
    int StagesCount() const override { return 3; }
    int ActiveStage() const override { return 0; }
    int Reward() const override { return reward; }
    int ProgressPercent() const override { return 0; }
    void NextLevel() override {
        ++level;
        ++nextLevels;
        // Fired after the increment, so a listener that reads Level() already gets the new number.
        created();
    }
    void Continue() override {}
    void Restart() override {}
    engine::Event<>& OnLevelCreatedEvent() override { return created; }
    engine::Event<>& OnLevelCompletedEvent() override { return completed; }
    engine::Event<>& OnStageDoneEvent() override { return done; }
    engine::Event<>& OnStageReadyEvent() override { return ready; }
    engine::Event<>& OnStageFailedEvent() override { return failed; }

private:
    engine::Event<> created, completed, done, ready, failed;
};

// The victory window over the main screen, its coins flying to a counter at the top left.
class VictoryWindowTest : public WindowFixture {
protected:
    VictoryWindowTest() {
        // No interstitial loaded unless a test loads one; it closes when the test says so.
        adapter.interstitialReady = false;
        // Neither kind of ad is on offer at the start, so a claim goes on to the next level
        // without waiting for one.
        adapter.rewardedAvailable = false;
        // Both anchors sit at the canvas's top left corner, so the offset {60, -40} means 60 to
        // the right and 40 down.
        target.SetAnchors({0, 1}, {0, 1});
        target.SetAnchoredPosition({60, -40});
        target.SetSizeDelta({40, 40});
        windows.RegisterWindow<MainScreenWindowController>(main);
        // This is the real controller: the using declaration in the unnamed namespace hides the
        // counting class of the same name from the fixture header.
        windows.RegisterWindow<VictoryWindowController>(controller);
        controller.Initialize();
        windows.ShowWindow<MainScreenWindowController>();
        // One frame lets the main screen settle, then the recorder is emptied so that tests start
        // with no ticks.
        engine.Step(kFrame);
        haptics.Clear();
    }
    // Runs in the destructor body, while the view, level and ads that the controller refers to
    // still exist.
    ~VictoryWindowTest() override { controller.Dispose(); }

    void Open() {
        windows.ShowWindow<VictoryWindowController>();
        engine.Step(kFrame);
    }
    // Steps whole frames until the sum reaches the given time, so 0.5 s takes about 30 steps and
    // the real time can run over by up to a frame. Leave slack around a deadline.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
    }
    bool VictoryShown() const { return view.gameObject().ActiveSelf(); }
    bool Claim() { return ui.Tap(VictoryWindowView::kClaimButton); }
    int Coins() { return progress.Progress().Coins(); }

    // The hide commands over the fixture's window manager, as the Ui scene binds them.
    commands::HideWindowCommandProvider& BindHideCommands() {
        // Called from the initializer of hide, so it may touch just the container and base class
        // members such as windows; the members declared further down are not built yet. Binding
        // the existing instance makes the hide commands act on the same manager that the tests
        // open windows with.
        container.Bind<UI::Windows::WindowsController::WindowsController>().FromInstance(windows);
        container.Bind<commands::HideWindowCommand>().AsSingle();
        container.Bind<commands::HideWindowCommandProvider>().AsSingle();
        container.BindFactory<commands::Factories::HideWindowCommandFactory>();
        container.Build();
        return container.Resolve<commands::HideWindowCommandProvider>();
    }

    engine::di::Container container{nullptr, &scene};
    commands::HideWindowCommandProvider& hide = BindHideCommands();
    testing_support::TempFolder folder;
    engine::Preferences prefs{folder.path()};
    Gameplay::PlayerProgressContainer progress{prefs};
    sdk::HapticsRecorder haptics;
    ScriptedLevel& level = scene.CreateObject("Level").AddComponent<ScriptedLevel>();
    testing_support::ScriptedAdapter adapter;
    Integration::Scripts::RemoteConfig::GameRemoteConfig config;
    AdsService ads{adapter, config};
    // Has to come before view, which takes its address as the place the coins fly to.
    engine::ui::RectTransform& target = engine::ui::CreateUiObject(canvas.rectTransform(), "Coin");
    MainScreenWindowController& main = AddWindow<MainScreenWindowController>("Main");
    VictoryWindowView& view = VictoryWindowView::Create(canvas.rectTransform(), style, &target);
    VictoryWindowModel model{progress};
    VictoryWindowController controller{model, view, ads, hide, level};
};

TEST_F(VictoryWindowTest, ShowsTheWonLevelFromOneAndItsRewardFadingInUnlessThereIsNoFader) {
    struct Case {
        int level, reward;
        bool fader;
        const char *levelText, *rewardText;
    };
    // Level 0 reads as LEVEL 1 and level 9 as LEVEL 10. The case without a fader must stay last,
    // since the animator is set to null and not restored.
    const Case cases[] = {{0, 25, true, "LEVEL 1", "25"}, {9, 130, false, "LEVEL 10", "130"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelText);
        level.level = c.level;
        level.reward = c.reward;
        if (!c.fader) view.alphaAnimator = nullptr;
        Open();
        EXPECT_TRUE(VictoryShown());
        EXPECT_EQ(view.levelLabel->text, c.levelText);
        EXPECT_EQ(view.rewardLabel->text, c.rewardText);
        // Read one frame after opening: a fade is still under way then, while without a fader the
        // window must be opaque at once.
        const float alpha = view.gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha;
        if (c.fader)
            EXPECT_LT(alpha, 1.0f);
        else
            EXPECT_FLOAT_EQ(alpha, 1.0f);
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(view.gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha, 1.0f);
        // Closes the window so that the next case is a new showing, which reads the level and
        // reward afresh.
        windows.HideWindow();
    }
}

TEST_F(VictoryWindowTest, TheClaimCreditsTheRewardCoinByCoinEachWithALightTick) {
    Open();
    ASSERT_TRUE(Claim());
    haptics.Clear();  // the button's own tick
    std::vector<int> shares;
    // The cap of 300 frames, 5 s, ends the loop even if the coins never land.
    for (int frame = 0; frame < 300 && view.cointSpawner->IsFlying(); ++frame) {
        // Balance and tick count are taken before the step, so the differences belong to this
        // frame alone. Two coins landing in one frame would fail the check for exactly one new
        // tick.
        const int before = Coins();
        const size_t ticks = haptics.Taps().size();
        engine.Step(kFrame);
        if (Coins() == before) {
            EXPECT_EQ(haptics.Taps().size(), ticks) << "a tick without a coin";
            continue;
        }
        shares.push_back(Coins() - before);
        EXPECT_EQ(haptics.Taps().size(), ticks + 1) << "each arriving coin ticks once";
    }
    // Ten coins share 25: nine carry 25 / 10 = 2, rounded down, and the last takes the remaining
    // 25 - 18 = 7, so nothing is lost to rounding.
    EXPECT_EQ(shares, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 7}));
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(haptics.Taps(), std::vector<sdk::HapticImpact>(10, sdk::HapticImpact::Light));
}

TEST_F(VictoryWindowTest, ClosesThreeSecondsAfterTheClaimThoughTheCoinsArrivedEarlier) {
    Open();
    ASSERT_TRUE(Claim());
    // The checks bracket the three second mark: at 2.0 s the coins are in, at 2.9 s the window is
    // still up, and at 3.1 s it is closed and the level has advanced.
    Seconds(2.0f);
    ASSERT_FALSE(view.cointSpawner->IsFlying());
    ASSERT_EQ(Coins(), 25);
    Seconds(0.9f);
    EXPECT_TRUE(VictoryShown());
    EXPECT_EQ(level.nextLevels, 0);
    Seconds(0.2f);
    EXPECT_FALSE(VictoryShown());
    EXPECT_EQ(level.nextLevels, 1);
    EXPECT_TRUE(Shown("Main")) << "one close: the main screen is back";
    EXPECT_EQ(Coins(), 25);
}

TEST_F(VictoryWindowTest, AClaimPaysOnceAShowingAndTheButtonIsBackTheNextShowing) {
    Open();
    ASSERT_TRUE(Claim());
    EXPECT_FALSE(view.claimButton->interactable);
    // The result is ignored because the button is disabled by now. The direct call below goes past
    // the button, so the refusal of a second claim cannot rest on the interactable flag alone.
    // Three paid claims would make 75 coins instead of 25.
    Claim();
    view.ClaimButtonClick();
    Seconds(3.2f);
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(level.nextLevels, 1);
    ASSERT_FALSE(VictoryShown());

    Open();
    EXPECT_TRUE(view.claimButton->interactable);
    ASSERT_TRUE(Claim());
    // The second showing pays again, 25 + 25 = 50, so the block on repeated claims is lifted by
    // showing the window.
    Seconds(3.2f);
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(level.nextLevels, 2);
}

TEST_F(VictoryWindowTest, TheNextLevelWaitsForAnEnabledReadyInterstitialAndNoneGoesStraightOn) {
    struct Case {
        bool enabled, ready;
        int shows;
    };
    // An ad is shown just when it is both enabled in the config and loaded in the adapter; the
    // other two rows each lack one of these.
    const Case cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", ready " << c.ready);
        config.interEnabled = c.enabled;
        adapter.interstitialReady = c.ready;
        adapter.interstitialShows = 0;
        // The level object lives through all the cases, so advances are measured from here and not
        // from zero.
        const int before = level.nextLevels;
        Open();
        ASSERT_TRUE(Claim());
        Seconds(3.2f);
        EXPECT_EQ(adapter.interstitialShows, c.shows);
        if (c.shows) {
            // The ad is still open, so neither the window nor the level may move on. This wait has
            // to stay shorter than AdsService::kShowGiveUpSeconds, after which the game goes on by
            // itself.
            Seconds(5.0f);
            EXPECT_TRUE(VictoryShown()) << "up while the ad shows";
            EXPECT_EQ(level.nextLevels, before);
            // The test plays the ad network's part and reports the close; the few frames after it
            // let the advance and the hide happen.
            adapter.interstitialClose();
            Seconds(0.1f);
        }
        EXPECT_EQ(level.nextLevels, before + 1);
        EXPECT_FALSE(VictoryShown());
        EXPECT_TRUE(Shown("Main"));
    }
}

TEST_F(VictoryWindowTest, AnInterstitialThatNeverClosesStillLetsTheGameGoOn) {
    adapter.interstitialReady = true;
    engine::LogCapture log;
    Open();
    ASSERT_TRUE(Claim());
    // The ad opens about 3 s after the claim, so 3.2 s plus the give-up time leaves some 0.2 s of
    // slack. interstitialClose is deliberately not called, which leaves the timeout as the way on.
    Seconds(3.2f + AdsService::kShowGiveUpSeconds);
    EXPECT_EQ(adapter.interstitialShows, 1);
    EXPECT_EQ(level.nextLevels, 1);
    EXPECT_FALSE(VictoryShown());
}

}  // namespace
}  // namespace uitest
