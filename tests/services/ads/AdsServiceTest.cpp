// The ads facade: the outcomes of interstitials and rewarded videos over an
// adapter whose events the test raises, and every mode of the ad network
// stand-in through the real adapter, its card closed by a tap on its button.
#include "services/ads/AdsService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/UiSystem.h"
#include "sdk/ads/AdMediation.h"
#include "services/ads/AdsAvailableService.h"
#include "services/ads/IronSourceAdsAdapter.h"
#include "tests/support/ScriptedAdsAdapter.h"

using Integration::Scripts::Ads::AdsAvailableService;
using Integration::Scripts::Ads::AdsService;
using Integration::Scripts::Ads::IAdsAdapter;
using Integration::Scripts::Ads::IronSourceAdsAdapter;
using Integration::Scripts::RemoteConfig::GameRemoteConfig;
using sdk::AdMode;
using testing_support::ScriptedAdapter;

namespace {

// One simulated frame in seconds. Both Run helpers turn a duration into whole frames of this
// length, so 0.5 s becomes 10 steps.
constexpr float kFrame = 0.05f;

// The outcome of an awaitable, once it completed.
struct Outcome {
    // The continuation holds its own share of this slot, so a task that completes after the
    // Outcome is gone still writes to live memory. The inner optional stays empty until
    // completion, which keeps "pending" apart from "completed with false".
    std::shared_ptr<std::optional<bool>> value = std::make_shared<std::optional<bool>>();
    explicit Outcome(engine::Task<bool> task) {
        std::move(task).Then([value = value](bool v) { *value = v; });
    }
    bool Done() const { return value->has_value(); }
    // A pending task also reads as false here, so a false Value proves something only together
    // with Done.
    bool Value() const { return value->value_or(false); }
};

class AdsServiceTest : public ::testing::Test {
protected:
    void Run(float seconds) {
        // 0.05f has no exact binary form, so the quotient may fall just below a whole number.
        // Rounding keeps the frame that a plain cast would drop.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            engine.Step(kFrame);
    }

    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Game");
    GameRemoteConfig config;
    ScriptedAdapter adapter;
    // Built on the adapter and config above, whose fields the tests change later to steer it.
    // Being declared last, it is destroyed before them.
    AdsService ads{adapter, config};
};

// The remote switch is read before the adapter is asked for readiness, so both adapter counters
// stay at 0. The task completes inside the call itself: no engine step runs before Done is
// checked.
TEST_F(AdsServiceTest, RewardedSwitchedOffCompletesFalseWithoutAskingTheAdapterOrLogging) {
    config.rewardedEnabled = false;
    engine::LogCapture log;
    Outcome shown(ads.ShowRewardedAwaitable());
    EXPECT_TRUE(shown.Done());
    EXPECT_FALSE(shown.Value());
    EXPECT_EQ(adapter.readinessAsked, 0);
    EXPECT_EQ(adapter.rewardedShows, 0);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(ads.RewardedAvailable());
}

TEST_F(AdsServiceTest, RewardedNotLoadedCompletesFalseAndSaysSo) {
    adapter.rewardedAvailable = false;
    engine::LogCapture log;
    Outcome shown(ads.ShowRewardedAwaitable());
    EXPECT_TRUE(shown.Done());
    EXPECT_FALSE(shown.Value());
    EXPECT_EQ(adapter.rewardedShows, 0);
    EXPECT_TRUE(log.Contains("Not Available rewarded"));
}

TEST_F(AdsServiceTest, RewardedThenClosedPaysAfterTheWaitAndRaisesThePlacementOnce) {
    std::vector<std::string> seen;
    // Stays null until the Outcome exists. The handler tests it first, so an event raised during
    // the show call would count as "before" and not dereference null.
    Outcome* result = nullptr;
    ads.OnRewardedPlacement.Subscribe([&](const std::string& placement) {
        seen.push_back(placement + (result && result->Done() ? " after" : " before"));
    });
    Outcome shown(ads.ShowRewardedAwaitable());
    result = &shown;
    EXPECT_EQ(adapter.rewardedShows, 1);
    Run(0.5f);
    adapter.rewardedRewarded("DefaultRewardedVideo: 1 Reward");
    adapter.rewardedClose();
    // The two runs straddle the end of the wait: 0.1 s before it the task must be pending, and 0.1
    // s after it the task must be complete. The placement event has to arrive ahead of that
    // completion, hence the "before" in the expected entry.
    Run(AdsService::kRewardWaitAfterClose - 0.1f);
    EXPECT_FALSE(shown.Done()) << "the wait after the close is not over";
    Run(0.2f);
    ASSERT_TRUE(shown.Done());
    EXPECT_TRUE(shown.Value());
    EXPECT_EQ(seen, std::vector<std::string>{"DefaultRewardedVideo: 1 Reward before"});
    EXPECT_EQ(adapter.RewardedListeners(), 0u);
}

TEST_F(AdsServiceTest, ARewardAfterTheCloseCountsOnlyWithinTheWait) {
    const struct {
        float after;
        bool earned;
    } cases[] = {{0.4f, true}, {1.5f, false}};
    for (const auto& c : cases) {
        int placements = 0;
        const engine::EventToken token =
            ads.OnRewardedPlacement.Subscribe([&](const std::string&) { ++placements; });
        Outcome shown(ads.ShowRewardedAwaitable());
        adapter.rewardedClose();
        Run(c.after);
        adapter.rewardedRewarded("late");
        Run(2.0f);
        ASSERT_TRUE(shown.Done()) << c.after;
        EXPECT_EQ(shown.Value(), c.earned) << c.after;
        EXPECT_EQ(placements, c.earned ? 1 : 0) << "a reward past the wait reaches no one";
        EXPECT_EQ(adapter.RewardedListeners(), 0u);
        // The handler refers to this pass's `placements`. Left subscribed, it would write to a
        // dead variable during the next pass.
        ads.OnRewardedPlacement.Unsubscribe(token);
    }
}

TEST_F(AdsServiceTest, ARewardedFailureCompletesFalseAtOnceAndLogsTheError) {
    engine::LogCapture log;
    Outcome shown(ads.ShowRewardedAwaitable());
    adapter.rewardedFailed("520 : The ad failed to show");
    // A failure has no reward wait to sit through: one frame is enough to complete the task.
    engine.Step(kFrame);
    ASSERT_TRUE(shown.Done());
    EXPECT_FALSE(shown.Value());
    EXPECT_EQ(adapter.RewardedListeners(), 0u);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().first, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines().back().second, "520 : The ad failed to show");
    // A close that follows changes nothing.
    adapter.rewardedClose();
    // Runs well past the reward wait, so a close that wrongly restarted it would have had time to
    // change the result.
    Run(2.0f);
    EXPECT_FALSE(shown.Value());
}

TEST_F(AdsServiceTest, AnInterstitialWithItsPlacementCompletesOnlyAfterItsClose) {
    int closes = 0;
    ads.OnInterstitialClose.Subscribe([&] { ++closes; });
    Outcome shown(ads.ShowInterstitialAwaitable("end_screen"));
    EXPECT_EQ(adapter.interstitialShows, 1);
    // Time alone must not complete the task. 5 s is far below the give-up limit, so only the close
    // event below can end it, and the counter moves with that close and not with the show.
    Run(5.0f);
    EXPECT_FALSE(shown.Done());
    EXPECT_EQ(ads.IntersCounter(), 0);
    adapter.interstitialClose();
    engine.Step(kFrame);
    ASSERT_TRUE(shown.Done());
    EXPECT_TRUE(shown.Value());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(adapter.loads, 1) << "the next interstitial is asked for";
    EXPECT_EQ(ads.IntersCounter(), 1);
    EXPECT_EQ(adapter.InterstitialListeners(), 0u);
}

// Walks through three refusals in turn. The first two complete inside the call without reaching a
// show, so the single show counted at the end belongs to the third, which fails after it was asked
// for. None of them moves the interstitial counter.
TEST_F(AdsServiceTest, AnInterstitialThatCannotShowCompletesFalseAndIsNotCounted) {
    // Switched off remotely, not loaded, and failing to show once asked.
    config.interEnabled = false;
    Outcome off(ads.ShowInterstitialAwaitable("end_screen"));
    EXPECT_TRUE(off.Done());
    EXPECT_FALSE(off.Value());
    // As with rewarded videos, the switch comes before the readiness question.
    EXPECT_EQ(adapter.readinessAsked, 0);

    config.interEnabled = true;
    adapter.interstitialReady = false;
    Outcome notLoaded(ads.ShowInterstitialAwaitable("restart_screen"));
    EXPECT_TRUE(notLoaded.Done());
    EXPECT_FALSE(notLoaded.Value());

    adapter.interstitialReady = true;
    engine::LogCapture log;
    Outcome failed(ads.ShowInterstitialAwaitable("restart_screen"));
    adapter.interstitialFailed("520 : The ad failed to show");
    engine.Step(kFrame);
    ASSERT_TRUE(failed.Done());
    EXPECT_FALSE(failed.Value());
    EXPECT_TRUE(log.Contains("520 : The ad failed to show"));
    EXPECT_EQ(adapter.InterstitialListeners(), 0u);
    EXPECT_EQ(adapter.interstitialShows, 1);
    EXPECT_EQ(ads.IntersCounter(), 0);
}

// Both ads start with no frame between them, so they reach the limit together. With the limit of
// 30 s named in the log, the checks fall at 29 s and 30.5 s. The reward already received does not
// count, because the ad never closed.
TEST_F(AdsServiceTest, AnAdThatNeverClosesIsTakenAwayAndCompletesFalse) {
    engine::LogCapture log;
    Outcome interstitial(ads.ShowInterstitialAwaitable("end_screen"));
    Outcome rewarded(ads.ShowRewardedAwaitable());
    adapter.rewardedRewarded("paid before it hung");
    // Real time runs out even while game time stands still.
    engine.time().SetTimeScale(0.0f);
    Run(AdsService::kShowGiveUpSeconds - 1.0f);
    EXPECT_FALSE(interstitial.Done());
    EXPECT_FALSE(rewarded.Done());
    Run(1.5f);
    ASSERT_TRUE(interstitial.Done());
    ASSERT_TRUE(rewarded.Done());
    EXPECT_FALSE(interstitial.Value());
    EXPECT_FALSE(rewarded.Value());
    // One dismissal for each ad. Without it a hung ad would stay up after its task had ended.
    EXPECT_EQ(adapter.dismissed, 2);
    EXPECT_EQ(adapter.RewardedListeners() + adapter.InterstitialListeners(), 0u);
    EXPECT_TRUE(log.Contains("did not close within 30 s"));
    EXPECT_EQ(ads.IntersCounter(), 0);
}

// The network is checked first and blocks both answers while offline. Once online, each answer is
// then turned off by a different condition: the rewarded one by its remote switch, the
// interstitial one by its missing ad.
TEST_F(AdsServiceTest, AvailabilityNeedsTheSwitchTheAdAndANetworkAskedFirst) {
    engine::Reachability reachability(engine::NetworkMode::Offline);
    const AdsAvailableService available(ads, reachability);
    EXPECT_FALSE(available.HasConnection());
    EXPECT_FALSE(available.IsRewardedAvailable());
    EXPECT_FALSE(available.IsInterstitialReady());
    EXPECT_EQ(adapter.readinessAsked, 0) << "without a network the service is not asked";

    reachability.SetMode(engine::NetworkMode::Online);
    EXPECT_TRUE(available.IsRewardedAvailable());
    EXPECT_TRUE(available.IsInterstitialReady());
    config.rewardedEnabled = false;
    adapter.interstitialReady = false;
    EXPECT_FALSE(available.IsRewardedAvailable());
    EXPECT_FALSE(available.IsInterstitialReady());
}

// The adapter's events are relayed even before Initialize is called, and the availability values
// arrive unchanged and in order.
TEST_F(AdsServiceTest, ReadinessEventsAreRelayedAndInitializeStartsTheAdapter) {
    int ready = 0;
    std::vector<bool> availability;
    ads.OnInterstitialReady.Subscribe([&] { ++ready; });
    ads.OnRewardedVideoAvailability.Subscribe([&](bool a) { availability.push_back(a); });
    adapter.interstitialAdReady();
    adapter.availability(true);
    adapter.availability(false);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(availability, (std::vector<bool>{true, false}));
    ads.Initialize();
    EXPECT_EQ(adapter.initialized, 1);
}

// Through the real adapter on the ad network stand-in, in each of its modes.
class AdsModeTest : public ::testing::Test {
protected:
    // Builds the adapter and service for one mode and leaves them ready to use. Loading takes 0.5
    // s, so the 1 s run at the end gives an ad time to load where the mode provides one. The loop
    // over modes calls this once per pass, after resetting both objects.
    void Start(AdMode mode, engine::Ref<Core::MonoEventsBroadcaster> relay = {}) {
        auto mediation = std::make_unique<sdk::AdMediation>(
            engine, sdk::AdMediationSettings{.mode = mode, .loadSeconds = 0.5f, .adSeconds = 1.0f});
        // Kept as a plain pointer because ownership moves to the adapter in the next statement. It
        // is valid only until the adapter is reset, and the next Start sets it again.
        mediation_ = mediation.get();
        adapter.emplace("1a2b3c4d", "5e6f7a8b", relay, std::move(mediation));
        ads.emplace(*adapter, config);
        ads->Initialize();
        Run(1.0f);
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            engine.Step(kFrame);
    }
    // Plays the ad out, taps its close button when offered, and waits up to `seconds`.
    bool PlayOut(Outcome& outcome, float seconds) {
        // Returns whether a tap landed, which is how the tests learn that the ad offered its
        // button. A tap that fails is tried again on the next frame, but after one success no more
        // are made. The loop stops as soon as the outcome is done, so `seconds` is only an upper
        // bound.
        bool tapped = false;
        for (float t = 0; t < seconds && !outcome.Done(); t += kFrame) {
            if (!tapped && ui.Find(sdk::AdCard::kCloseButtonName))
                tapped = ui.Tap(sdk::AdCard::kCloseButtonName);
            engine.Step(kFrame);
        }
        return tapped;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Game");
    engine::ui::UiSystem& ui = engine.Get<engine::ui::UiSystem>();
    GameRemoteConfig config;
    sdk::AdMediation* mediation_ = nullptr;
    // Declared before the service that uses it, so at teardown the service is destroyed first.
    std::optional<IronSourceAdsAdapter> adapter;
    std::optional<AdsService> ads;
};

TEST_F(AdsModeTest, EveryModeEndsEachAwaitableWithItsOutcomeAndGivesTheGameBack) {
    // Each row gives what both ad kinds must do in one mode. The two late modes differ only in the
    // rewarded result: the first reward falls inside the wait after the close and pays, the second
    // falls outside it. Their interstitials succeed alike, since no reward is involved.
    const struct {
        AdMode mode;
        bool available;  // loaded after the start
        bool closeTapped;
        bool rewarded;
        bool interstitial;
        const char* logged;
    } cases[] = {
        {AdMode::Ok, true, true, true, true, ""},
        {AdMode::NoFill, false, false, false, false, "Not Available rewarded"},
        {AdMode::Fail, true, false, false, false, "520 : The ad failed to show"},
        {AdMode::NeverClose, true, false, false, false, "did not close within 30 s"},
        {AdMode::LateReward, true, true, true, true, ""},
        {AdMode::VeryLateReward, true, true, false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(sdk::AdModeName(c.mode)));
        Start(c.mode);
        EXPECT_EQ(ads->RewardedAvailable(), c.available);
        EXPECT_EQ(ads->InterstitialReady(), c.available);
        engine::LogCapture log;

        Outcome rewarded(ads->ShowRewardedAwaitable());
        // 40 s exceeds the 30 s give-up limit, so the mode that never closes also completes within
        // this call.
        EXPECT_EQ(PlayOut(rewarded, 40.0f), c.closeTapped);
        ASSERT_TRUE(rewarded.Done());
        EXPECT_EQ(rewarded.Value(), c.rewarded);
        Run(2.0f);  // a reward later still must not change it
        EXPECT_EQ(rewarded.Value(), c.rewarded);

        Run(1.0f);  // the next ads load
        Outcome interstitial(ads->ShowInterstitialAwaitable("end_screen"));
        EXPECT_EQ(PlayOut(interstitial, 40.0f), c.closeTapped);
        ASSERT_TRUE(interstitial.Done());
        EXPECT_EQ(interstitial.Value(), c.interstitial);
        // Start creates a new service on every pass, so the count begins at 0 and can be at most 1
        // here.
        EXPECT_EQ(ads->IntersCounter(), c.interstitial ? 1 : 0);

        EXPECT_FALSE(mediation_->IsShowing());
        // The ad must leave game time running at normal speed, also when it failed or was taken
        // away.
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
        // The service goes before the adapter it was built on. The reset also destroys the
        // mediation object, so mediation_ must not be used until the next Start.
        ads.reset();
        adapter.reset();
        engine.Step(kFrame);
    }
}

TEST_F(AdsModeTest, TheAdapterStartsTheNetworkWithItsUnitsAndForwardsBannerNames) {
    engine::LogCapture log;
    Start(AdMode::Ok);
    EXPECT_TRUE(mediation_->IsInitialised());
    EXPECT_TRUE(mediation_->TracksNetworkState());
    EXPECT_TRUE(log.Contains("Initialize IronSrc"));
    // The two identifiers handed to the adapter in Start must not appear in any log line.
    for (const auto& [level, line] : log.Lines()) {
        EXPECT_EQ(line.find("1a2b3c4d"), std::string::npos) << line;
        EXPECT_EQ(line.find("5e6f7a8b"), std::string::npos) << line;
    }
    ads->LoadBanner("SMART", "TOP");
    Run(1.0f);
    EXPECT_TRUE(mediation_->IsBannerShown());
    ads->HideBanner();
    EXPECT_FALSE(mediation_->IsBannerShown());
    // Banner sizes and positions are matched by exact name: lower-case "smart" is refused, and so
    // is the position "MIDDLE".
    EXPECT_THROW(ads->LoadBanner("smart", "TOP"), std::invalid_argument);
    EXPECT_THROW(ads->LoadBanner("BANNER", "MIDDLE"), std::invalid_argument);
}

TEST_F(AdsModeTest, TheApplicationsPausesReachTheNetwork) {
    auto& relay = scene.CreateObject("Relay").AddComponent<Core::MonoEventsBroadcaster>();
    Start(AdMode::Ok, &relay);
    Outcome rewarded(ads->ShowRewardedAwaitable());
    relay.ApplicationPause(true);
    // The ad lasts 1 s, so 3 s of frames would have brought up the button if the pause had not
    // reached the network. After the resume 1.5 s is enough for it to appear.
    Run(3.0f);
    EXPECT_EQ(ui.Find(sdk::AdCard::kCloseButtonName), nullptr)
        << "a paused ad's clock stands still";
    relay.ApplicationPause(false);
    Run(1.5f);
    EXPECT_NE(ui.Find(sdk::AdCard::kCloseButtonName), nullptr);
}

}  // namespace
