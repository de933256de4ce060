// The restart window over the real ads facade on the ad network stand-in: the
// progress text, the continue offer and its countdown, and both flows, which
// close the window whatever the ad does.
#include "ui/screens/restart/RestartWindowController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "WindowFixture.h"
#include "app/UiScene.h"
#include "app/UiSceneInstaller.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/Reachability.h"
#include "gameplay/levels/ILevelEventable.h"
#include "sdk/ads/AdCard.h"
#include "sdk/ads/AdMediation.h"
#include "services/ads/IronSourceAdsAdapter.h"
#include "tests/support/ServiceWindowsProject.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"
#include "ui/windows/commands/ShowWindowCommandProvider.h"

namespace uitest {
namespace {

using Integration::Scripts::Ads::AdsAvailableService;
using Integration::Scripts::Ads::AdsService;
using Integration::Scripts::Ads::IronSourceAdsAdapter;
using sdk::AdMode;
using ::testing::ElementsAre;
using Windows::RestartWindow::RestartWindowController;
using Windows::RestartWindow::RestartWindowModel;
using Windows::RestartWindow::RestartWindowView;
namespace commands = UI::Windows::WindowsController::Commands;

// The length of one engine step in seconds. Run(0.5f) makes 10 steps of it and Run(0.1f) makes 2.
constexpr float kFrame = 0.05f;

// The level flow's faces, recording what the window asks of it and the time
// scale it was asked at.
class RecordingLevel final : public Gameplay::ILevelControllable, public Gameplay::ILevelEventable {
public:
    int percent = 40, continues = 0, restarts = 0;
    // Starts at a value the tests never set as a time scale, so "no step was asked for" can't be
    // mistaken for a frozen game (0) or a running one (1).
    float scaleAtStep = -1.0f;
    engine::Event<> created, completed, done, ready, failed;

    int Level() const override { return 0; }
    int StagesCount() const override { return 5; }
    int ActiveStage() const override { return 2; }
    int Reward() const override { return 25; }
    int ProgressPercent() const override { return percent; }
    void NextLevel() override {}
    // Samples the time scale at the moment of the call, so a test can tell whether the game was
    // unfrozen before the level moved on or only afterwards.
    void Continue() override {
        ++continues;
        scaleAtStep = engine::Engine::Current().time().timeScale();
    }
    void Restart() override {
        ++restarts;
        scaleAtStep = engine::Engine::Current().time().timeScale();
        // The order test picks this exact line out of the captured log and expects it before
        // "Hide".
        engine::Log::Info("Restarted");
        created();  // as the level controller does, at once
    }
    engine::Event<>& OnLevelCreatedEvent() override { return created; }
    engine::Event<>& OnLevelCompletedEvent() override { return completed; }
    engine::Event<>& OnStageDoneEvent() override { return done; }
    engine::Event<>& OnStageReadyEvent() override { return ready; }
    engine::Event<>& OnStageFailedEvent() override { return failed; }
};

// SetUp fills the containers and registers the main window; a test then calls Open, which builds
// the ad chain from the bottom up: mediation, adapter, ads service, availability, controller. Each
// later object is handed earlier ones, so a test that opens more than once must take them down in
// the reverse order first.
class RestartWindowTest : public WindowFixture {
protected:
    // The window shown over the main screen, with the ad network in `mode`
    // given its first loads.
    void Open(AdMode mode, engine::NetworkMode network = engine::NetworkMode::Online) {
        reachability.SetMode(network);
        auto mediation = std::make_unique<sdk::AdMediation>(
            engine, sdk::AdMediationSettings{.mode = mode, .loadSeconds = 0.2f, .adSeconds = 1.0f});
        // Kept before the move below hands ownership to the adapter. The pointer is good only
        // while that adapter lives, and each Open replaces it.
        mediation_ = mediation.get();
        adapter.emplace("1a2b3c4d", "5e6f7a8b", engine::Ref<Core::MonoEventsBroadcaster>{},
                        std::move(mediation));
        ads.emplace(*adapter, config);
        ads->Initialize();
        available.emplace(*ads, reachability);
        // Ten frames, longer than the 0.2 s load time set above, so an ad that can be filled is
        // ready before the window looks for one.
        Run(0.5f);
        controller.emplace(view, model, *ads, level, Resolve<commands::HideWindowCommandProvider>(),
                           Resolve<commands::ShowWindowCommandProvider>(), *available,
                           Resolve<commands::ShowWindowCommandProvider>());
        controller->Initialize();
        // Registered once: a case of a table reopens over the same storage.
        if (!registered_) manager().RegisterWindow<RestartWindowController>(*controller);
        registered_ = true;
        // The main window goes first so that the restart window has something to cover and to give
        // way to when it closes.
        manager().ShowWindow<MainScreenWindowController>();
        manager().ShowWindow<RestartWindowController>();
    }
    void TearDown() override {
        // The table tests reset the controller at the end of each round, so there may be nothing
        // left to dispose.
        if (controller) controller->Dispose();
    }
    template <class T>
    T& Resolve() {
        return container.Resolve<T>();
    }
    UI::Windows::WindowsController::WindowsController& manager() {
        return Resolve<UI::Windows::WindowsController::WindowsController>();
    }
    void Run(float seconds) {
        // Rounds instead of truncating: a float quotient such as 0.15 / 0.05 may land just under
        // 3, and a cut would lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            engine.Step(kFrame);
    }
    // Closes each ad when it offers its close button, for up to `seconds`, until the window is
    // gone.
    void PlayOut(float seconds) {
        // Ends as soon as the window is hidden, so `seconds` is an upper limit and not a fixed
        // wait. The limit running out is not reported here; callers check the window afterwards.
        for (float t = 0; t < seconds && RestartShown(); t += kFrame) {
            if (ui.Find(sdk::AdCard::kCloseButtonName)) ui.Tap(sdk::AdCard::kCloseButtonName);
            engine.Step(kFrame);
        }
    }
    bool RestartShown() const { return view.gameObject().ActiveSelf(); }
    // Not the plain opposite of NotOffered. Both check all four widgets, so a half-switched
    // window, say with the timer gone but the ready box still up, fails them both.
    bool Offered() const {
        return view.adsReadyBox->ActiveSelf() && view.timerCircle->gameObject().ActiveSelf() &&
               !view.noAdsBox->ActiveSelf() && !view.smileImage->gameObject().ActiveSelf();
    }
    bool NotOffered() const {
        return !view.adsReadyBox->ActiveSelf() && !view.timerCircle->gameObject().ActiveSelf() &&
               view.noAdsBox->ActiveSelf() && view.smileImage->gameObject().ActiveSelf();
    }
    // Checks the manager's list as well as the screen, since a window could be hidden and still be
    // counted as open.
    void ExpectClosedOverMain() {
        EXPECT_FALSE(RestartShown());
        EXPECT_TRUE(Shown("Main"));
        EXPECT_THAT(manager().OpenedWindowNames(), ElementsAre("MainScreenWindowController"));
    }

    void SetUp() override {
        testing_support::BuildUiSceneContainers(project, container, scene);
        manager().RegisterWindow<MainScreenWindowController>(main);
    }

    // Declared before `container`, which takes its address as parent, so it is built first and
    // destroyed last.
    engine::di::Container project;
    engine::di::Container container{&project, &scene};
    MainScreenWindowController& main = AddWindow<MainScreenWindowController>("Main");
    RestartWindowView& view = RestartWindowView::Create(canvas.rectTransform(), style);
    RestartWindowModel model;
    RecordingLevel level;
    Integration::Scripts::RemoteConfig::GameRemoteConfig config;
    engine::Reachability reachability{engine::NetworkMode::Online};
    sdk::AdMediation* mediation_ = nullptr;
    // The optionals stand in dependency order. If a test leaves them filled, they are destroyed
    // from the controller back to the adapter, and no object outlives one it was given.
    std::optional<IronSourceAdsAdapter> adapter;
    std::optional<AdsService> ads;
    std::optional<AdsAvailableService> available;
    std::optional<RestartWindowController> controller;
    bool registered_ = false;
};

TEST_F(RestartWindowTest, TheHeaderShowsThePercentOnTheFirstLineAndCompletedOnTheSecond) {
    level.percent = 40;
    Open(AdMode::Ok);
    EXPECT_EQ(view.header->text, "40% \nCOMPLETED");
    EXPECT_TRUE(RestartShown());
    // Opened with ShowWindow and not as a modal, so the main window is hidden underneath.
    EXPECT_FALSE(Shown("Main"));
}

TEST_F(RestartWindowTest, TheOfferCountsDownOnGameTimeThenGoesAndRestartStillWorks) {
    Open(AdMode::Ok);
    ASSERT_TRUE(Offered());
    EXPECT_TRUE(view.continueButton->interactable);
    EXPECT_EQ(view.timerCircle->_text->text, "5") << "the first frame shows the whole time";
    Run(1.5f);
    EXPECT_EQ(view.timerCircle->_text->text, "3");
    // 1.5 s of 5 have run and 3.5 are left, so the label reads 3 and the circle is 0.7 full. One
    // 0.05 s frame is worth 0.01 of the fill, which makes the tolerance two frames wide.
    EXPECT_NEAR(view.timerCircle->_image->FillAmount(), 3.5f / 5.0f, 0.02f);

    engine.time().SetTimeScale(0.0f);
    // Twice the length of the whole countdown, so a timer running on unscaled time would have
    // ended here.
    Run(10.0f);
    EXPECT_TRUE(Offered()) << "a frozen game holds the countdown";
    engine.time().SetTimeScale(1.0f);

    // Brings the game time to 0.1 s before the end. The 0.2 s that follow carry it 0.1 s past,
    // which pins the end between the two checks.
    Run(view.timerWaitTime - 1.5f - 0.1f);
    EXPECT_TRUE(Offered());
    Run(0.2f);
    EXPECT_TRUE(NotOffered());

    engine::LogCapture log;
    ASSERT_TRUE(ui.Tap(RestartWindowView::kRestartButtonName));
    PlayOut(10.0f);
    EXPECT_EQ(level.restarts, 1);
    EXPECT_EQ(level.continues, 0);
    ExpectClosedOverMain();
}

TEST_F(RestartWindowTest, NoOfferWithoutARewardedVideoOrWithoutNetwork) {
    const struct {
        AdMode mode;
        engine::NetworkMode network;
    } cases[] = {{AdMode::NoFill, engine::NetworkMode::Online},
                 {AdMode::Ok, engine::NetworkMode::Offline}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(sdk::AdModeName(c.mode)));
        Open(c.mode, c.network);
        EXPECT_TRUE(NotOffered());
        EXPECT_FALSE(ui.Find(RestartWindowView::kContinueButtonName));
        // The test steps no frame between this tap and the checks, so the restart and the closing
        // must both be done by the time Tap returns.
        ASSERT_TRUE(ui.Tap(RestartWindowView::kRestartButtonName));
        EXPECT_EQ(level.restarts, 1) << "no interstitial to wait for";
        ExpectClosedOverMain();
        // Takes the chain down from the controller to the adapter, the reverse of how Open built
        // it, so nothing is destroyed while a later object still uses it. Open then fills the same
        // optionals again.
        controller->Dispose();
        controller.reset();
        available.reset();
        ads.reset();
        adapter.reset();
        // The recorder lives through all the rounds, so its count has to go back to zero for the
        // next one.
        level.restarts = 0;
        // By now the main window is the only one open; it is hidden before the next Open shows it
        // again.
        manager().HideWindow();
        engine.Step(kFrame);
    }
}

TEST_F(RestartWindowTest, RestartWaitsForAReadyInterstitialThenRestartsLogsHideAndCloses) {
    Open(AdMode::Ok);
    engine::LogCapture log;
    ASSERT_TRUE(ui.Tap(RestartWindowView::kRestartButtonName));
    // Two frames: enough for the interstitial to come up, and far short of its 1 s length.
    Run(0.1f);
    EXPECT_TRUE(mediation_->IsShowing());
    EXPECT_EQ(level.restarts, 0) << "the interstitial comes first";
    EXPECT_TRUE(RestartShown());
    // A second press while the ad is up (the ad covers the button) starts no second flow.
    view.RestartButtonClick();
    PlayOut(10.0f);
    EXPECT_EQ(level.restarts, 1);
    // Two presses, one interstitial and one restart: the press made during the ad was dropped, not
    // queued.
    EXPECT_EQ(ads->IntersCounter(), 1);
    ExpectClosedOverMain();

    // Keeps only the two marker lines, in the order they were logged. The level must restart
    // before the window hides, and the exact match below also rules out either line appearing
    // twice.
    std::vector<std::string> lines;
    for (const auto& [lvl, line] : log.Lines())
        if (line == "Restarted" || line == "Hide") lines.push_back(line);
    EXPECT_THAT(lines, ElementsAre("Restarted", "Hide"));
}

TEST_F(RestartWindowTest, ContinueFreezesTheGameForTheVideoAndContinuesOnlyOnAReward) {
    const struct {
        AdMode mode;
        bool continued;
    } cases[] = {
        {AdMode::Ok, true},
        {AdMode::LateReward, true},  // paid 400 ms after the close
        {AdMode::VeryLateReward, false},
        {AdMode::Fail, false},
        {AdMode::NeverClose, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(sdk::AdModeName(c.mode)));
        Open(c.mode);
        ASSERT_TRUE(Offered());
        // A scale other than 1, so the checks after the ad can tell "set to 1" from "put back to
        // what it was".
        engine.time().SetTimeScale(0.5f);
        ASSERT_TRUE(ui.Tap(RestartWindowView::kContinueButtonName));
        EXPECT_FALSE(view.continueButton->interactable);
        // Not every mode has an ad up right after the tap, so the checks on the frozen game are
        // made only when one is showing.
        if (mediation_->IsShowing()) {
            EXPECT_EQ(engine.time().timeScale(), 0.0f);
            view.RestartButtonClick();
            EXPECT_EQ(level.restarts, 0) << "a restart press during the video starts nothing";
        }
        // Must outlast the time after which the ads service gives up on a show, for a mode that
        // has no earlier end. The other modes leave the loop sooner.
        PlayOut(AdsService::kShowGiveUpSeconds + 5.0f);
        EXPECT_EQ(level.continues, c.continued ? 1 : 0);
        // The window never closes without a step: a video that brings no reward in time falls back
        // to a restart. Ok gives 1 continue and 0 restarts, Fail gives 0 and 1.
        EXPECT_EQ(level.restarts, c.continued ? 0 : 1);
        // The level was called with the game already running again. Had the flow unfrozen it only
        // after the call, this would read 0.
        EXPECT_EQ(level.scaleAtStep, 1.0f);
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        ExpectClosedOverMain();
        controller->Dispose();
        controller.reset();
        available.reset();
        ads.reset();
        adapter.reset();
        level.continues = level.restarts = 0;
        manager().HideWindow();
        engine.Step(kFrame);
    }
}

TEST_F(RestartWindowTest, TappingTheCountdownContinues) {
    Open(AdMode::Ok);
    // The countdown circle is a second way into the continue flow; the zero time scale below shows
    // that the tap started the video.
    ASSERT_TRUE(ui.Tap(RestartWindowView::kTimerCircleName));
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    PlayOut(10.0f);
    EXPECT_EQ(level.continues, 1);
    ExpectClosedOverMain();
}

TEST_F(RestartWindowTest, APausedCountdownCallsNothingAndGoesOnTowardTheSameEnd) {
    Open(AdMode::Ok);
    Run(1.0f);
    view.timerCircle->Pause();
    // With the 1 s before the pause this makes 7 s of game time, well past the 5 s end.
    Run(view.timerWaitTime + 1.0f);
    EXPECT_TRUE(Offered()) << "paused past its end, it has not ended";
    bool ended = false;
    // The end callback is handed in with the unpause. It must run inside this call, as no frame is
    // stepped before the check.
    view.timerCircle->UnPause([&] { ended = true; });
    EXPECT_TRUE(ended) << "the end time passed while it was paused";
}

}  // namespace
}  // namespace uitest
