#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/BannerView.h"

namespace {

using sdk::AdMediation;
using sdk::AdMode;

// Waits in the tests run a little past the load and ad times, for instance 1.2 s for a load of 1
// s, so that a frame more or less doesn't matter.
constexpr float kFrame = 0.05f;
// The order matters to the integration report, which lists the units as given here.
const std::vector<std::string> kUnits = {"rewardedvideo", "banner", "interstitial"};
// Leaves the rewarded unit out, so that its "available" doesn't mix into the interstitial
// sequences.
const std::vector<std::string> kInterstitialOnly = {"interstitial"};

// Every callback of the stand-in, in arrival order, with the unscaled time it came.
struct Recorder {
    struct Entry {
        std::string what;
        double at;
    };
    std::vector<Entry> entries;

    // The handlers keep this object's address, so a recorder must stay where it was built while
    // the ads can still call back.
    Recorder(AdMediation& ads, engine::Engine& engine) {
        auto add = [this, &engine](std::string what) {
            entries.push_back({std::move(what), engine.time().unscaledTime()});
        };
        ads.OnInterstitialReady.Subscribe([add] { add("interstitial ready"); });
        ads.OnInterstitialClosed.Subscribe([add] { add("interstitial closed"); });
        // Code and text become one string, such as "interstitial failed 509 No ads to show", so a
        // whole sequence can be compared as a list.
        ads.OnInterstitialShowFailed.Subscribe([add](int code, const std::string& text) {
            add("interstitial failed " + std::to_string(code) + " " + text);
        });
        ads.OnRewardedVideoAvailabilityChanged.Subscribe(
            [add](bool available) { add(available ? "available" : "unavailable"); });
        ads.OnRewardedVideoClosed.Subscribe([add] { add("rewarded closed"); });
        ads.OnRewardedVideoShowFailed.Subscribe([add](int code, const std::string& text) {
            add("rewarded failed " + std::to_string(code) + " " + text);
        });
        ads.OnRewardedVideoRewarded.Subscribe(
            [add](const sdk::AdPlacement& p) { add("rewarded " + p.ToString()); });
    }
    std::vector<std::string> What() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.what);
        return out;
    }
    // Gives the time of the first match. The -1 for no match lies below any real time, so a caller
    // can test for it.
    double At(const std::string& what) const {
        for (const Entry& e : entries)
            if (e.what == what) return e.at;
        return -1.0;
    }
};

class AdMediationTest : public ::testing::Test {
protected:
    // Declared first because the two references below are taken from it as the members are
    // initialised.
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Game");
    engine::ui::UiSystem& ui = engine.Get<engine::ui::UiSystem>();

    void Run(float seconds) {
        // Rounded, not cut off: 1.2 / 0.05 may come out just under 24 in floating point, and
        // truncating would lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            engine.Step(kFrame);
    }
    bool CloseOffered() const { return ui.Find(sdk::AdCard::kCloseButtonName) != nullptr; }
    // Empty when there is no countdown on screen, which is also how a finished countdown reads.
    std::string Countdown() const {
        engine::GameObject* panel = ui.Find(sdk::AdCard::kCountdownName);
        if (!panel) return "";
        return panel->GetComponentInChildren<engine::ui::Label>()->text;
    }
};

TEST(AdModeTest, EveryModeParsesFromItsNameAndAnUnknownOneIsNamedInTheError) {
    const std::pair<const char*, AdMode> cases[] = {
        {"ok", AdMode::Ok},
        {"no-fill", AdMode::NoFill},
        {"fail", AdMode::Fail},
        {"never-close", AdMode::NeverClose},
        {"late-reward", AdMode::LateReward},
        {"very-late-reward", AdMode::VeryLateReward},
    };
    for (const auto& [text, mode] : cases) {
        EXPECT_EQ(sdk::ParseAdMode(text), mode) << text;
        EXPECT_EQ(sdk::AdModeName(mode), text);
    }
    // Names match whole and by case: "late" is only the start of a valid name, and "no_fill" has
    // the wrong separator.
    for (const char* bad : {"OK", "late", "", "no_fill"}) {
        try {
            sdk::ParseAdMode(bad);
            ADD_FAILURE() << "\"" << bad << "\" parsed";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + std::string(bad) + "\""), std::string::npos)
                << e.what();
        }
    }
}

// Load, show, wait out the ad, close it when offered, and wait for what follows.
struct ModeCase {
    AdMode mode;
    // Whether the close button is on screen once the ad's time has run out.
    bool closeOffered;
    std::vector<std::string> rewarded;
    std::vector<std::string> interstitial;
};

// Has to equal what Recorder builds from the placement's ToString.
const std::string kReward = "rewarded DefaultRewardedVideo: 1 Reward";

// A rewarded video loads by itself after Init, so its lists start with "available", and the last
// "available" is the next load. NoFill fails before anything has loaded, Fail only when the loaded
// ad is shown. The two late modes differ in whether the reward comes before or after the next
// load. Interstitials carry no reward, so both late modes read like Ok there.
const ModeCase kModeCases[] = {
    {AdMode::Ok,
     true,
     {"available", "unavailable", kReward, "rewarded closed", "available"},
     {"interstitial ready", "interstitial closed", "interstitial ready"}},
    {AdMode::NoFill,
     false,
     {"rewarded failed 509 No ads to show"},
     {"interstitial failed 509 No ads to show"}},
    {AdMode::Fail,
     false,
     {"available", "rewarded failed 520 The ad failed to show"},
     {"interstitial ready", "interstitial failed 520 The ad failed to show"}},
    {AdMode::NeverClose, false, {"available", "unavailable", kReward}, {"interstitial ready"}},
    {AdMode::LateReward,
     true,
     {"available", "unavailable", "rewarded closed", kReward, "available"},
     {"interstitial ready", "interstitial closed", "interstitial ready"}},
    {AdMode::VeryLateReward,
     true,
     {"available", "unavailable", "rewarded closed", "available", kReward},
     {"interstitial ready", "interstitial closed", "interstitial ready"}},
};

TEST_F(AdMediationTest, EachModeGivesItsRewardedCallbackSequence) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(std::string(sdk::AdModeName(c.mode)));
        AdMediation ads(engine, {.mode = c.mode, .loadSeconds = 1.0f, .adSeconds = 3.0f});
        Recorder recorder(ads, engine);
        ads.Init("1a2b3c4d", kUnits);
        Run(1.2f);
        ads.ShowRewardedVideo();
        // Past the 3 s ad, so the close button is up in every mode that offers one.
        Run(3.2f);
        EXPECT_EQ(CloseOffered(), c.closeOffered);
        if (c.closeOffered) {
            EXPECT_TRUE(ui.Tap(sdk::AdCard::kCloseButtonName));
            EXPECT_FALSE(ads.IsShowing());
        }
        // Long enough for the next load of 1 s and for the slower of the two late rewards.
        Run(2.0f);
        EXPECT_EQ(recorder.What(), c.rewarded);
        EXPECT_EQ(ads.IsShowing(), c.mode == AdMode::NeverClose);
        // A NeverClose ad is still on screen here and has to go before the next case starts on the
        // same engine.
        ads.Dismiss();
    }
}

TEST_F(AdMediationTest, EachModeGivesItsInterstitialCallbackSequence) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(std::string(sdk::AdModeName(c.mode)));
        AdMediation ads(engine, {.mode = c.mode, .loadSeconds = 1.0f, .adSeconds = 3.0f});
        Recorder recorder(ads, engine);
        ads.Init("1a2b3c4d", kInterstitialOnly);
        // Unlike the rewarded video, the first interstitial has to be asked for; after a close the
        // next one loads unasked.
        ads.LoadInterstitial();
        Run(1.2f);
        ads.ShowInterstitial();
        Run(3.2f);
        EXPECT_EQ(CloseOffered(), c.closeOffered);
        if (c.closeOffered) {
            EXPECT_TRUE(ui.Tap(sdk::AdCard::kCloseButtonName));
        }
        Run(2.0f);
        EXPECT_EQ(recorder.What(), c.interstitial);
        ads.Dismiss();
    }
}

TEST_F(AdMediationTest, ALateRewardComesItsDelayAfterTheClose) {
    const std::pair<AdMode, double> cases[] = {
        {AdMode::LateReward, AdMediation::kLateRewardSeconds},
        {AdMode::VeryLateReward, AdMediation::kVeryLateRewardSeconds},
    };
    for (const auto& [mode, delay] : cases) {
        AdMediation ads(engine, {.mode = mode, .loadSeconds = 0.5f, .adSeconds = 1.0f});
        Recorder recorder(ads, engine);
        ads.Init("1a2b3c4d", kUnits);
        Run(0.6f);
        ads.ShowRewardedVideo();
        Run(1.1f);
        ASSERT_TRUE(ui.Tap(sdk::AdCard::kCloseButtonName));
        Run(2.0f);
        const double closed = recorder.At("rewarded closed");
        const double rewarded = recorder.At(kReward);
        // Stops here if no close was recorded, since the difference below would then be computed
        // from -1.
        ASSERT_GE(closed, 0.0);
        // Both times are frame times, so their difference can miss the delay by about a frame;
        // 0.075 s allows for that.
        EXPECT_NEAR(rewarded - closed, delay, kFrame * 1.5) << sdk::AdModeName(mode);
    }
}

TEST_F(AdMediationTest, CallbacksComeInALaterFrameNeverInsideTheCall) {
    AdMediation ads(engine, {.mode = AdMode::Ok});
    Recorder recorder(ads, engine);
    // Shown without Init, so both calls fail. The failures are not reported until the next step,
    // and then in the order of the calls.
    ads.ShowRewardedVideo();
    ads.ShowInterstitial();
    EXPECT_TRUE(recorder.entries.empty());
    engine.Step(kFrame);
    EXPECT_EQ(recorder.What(),
              (std::vector<std::string>{"rewarded failed 508 The ad unit is not initialised",
                                        "interstitial failed 508 The ad unit is not initialised"}));
}

TEST_F(AdMediationTest, AShownAdFreezesGameTimeAndRestoresTheScaleItFound) {
    AdMediation ads(engine, {.mode = AdMode::Ok, .loadSeconds = 0.5f, .adSeconds = 2.0f});
    ads.Init("1a2b3c4d", kUnits);
    Run(0.6f);
    // A scale other than 1 shows that closing puts back the value found rather than a fixed
    // default.
    engine.time().SetTimeScale(0.5f);
    ads.ShowRewardedVideo();
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    // Game time at the freeze; it must read exactly the same after a second of the ad.
    const double scaled = engine.time().time();
    engine.Step(kFrame);
    // The countdown rounds up: 0.05 s into a 2 s ad, 1.95 s are left and it shows 2. After another
    // second 0.95 s are left and it shows 1.
    EXPECT_EQ(Countdown(), "Reward in 2");
    Run(1.0f);
    // The ad's clock ran on unscaled time while the game's stood still.
    EXPECT_EQ(Countdown(), "Reward in 1");
    EXPECT_EQ(engine.time().time(), scaled);
    EXPECT_FALSE(CloseOffered());
    // Now 2.05 s in, so the countdown has gone and the close button has taken over.
    Run(1.0f);
    EXPECT_EQ(Countdown(), "");
    ASSERT_TRUE(ui.Tap(sdk::AdCard::kCloseButtonName));
    EXPECT_EQ(engine.time().timeScale(), 0.5f);
    engine.Step(kFrame);
    EXPECT_GT(engine.time().time(), scaled);
}

TEST_F(AdMediationTest, TheCardsCreativeLeavesItsTitleAndCountdownClearAtEveryPhoneSize) {
    AdMediation ads(engine, {.mode = AdMode::Ok, .loadSeconds = 0.5f, .adSeconds = 3.0f});
    ads.Init("1a2b3c4d", kUnits);
    ads.LoadInterstitial();
    Run(0.6f);
    ads.ShowInterstitial();
    // A missing object fails the test but still yields an empty rectangle, because the fatal
    // ASSERT macros can't be used in a function that returns a value.
    const auto rectOf = [&](std::string_view name) {
        engine::GameObject* object = ui.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<engine::ui::RectTransform>()->ScreenRect()
                      : glm::vec4(0.0f);
    };
    // Rectangles are x, y, width, height. Two are apart if one ends before the other begins on
    // either axis; touching edges count as apart.
    const auto apart = [](glm::vec4 a, glm::vec4 b) {
        return a.y + a.w <= b.y || b.y + b.w <= a.y || a.x + a.z <= b.x || b.x + b.z <= a.x;
    };
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(720, 1280),
                                  glm::ivec2(1080, 1920), glm::ivec2(600, 800)}) {
        SCOPED_TRACE(size.x);
        // The frame and the explicit layout come before the rectangles are read, so that they
        // belong to the new size and not the previous one.
        ui.SetScreenSize(size);
        engine.Step(kFrame);
        ui.Layout();
        const glm::vec4 creative = rectOf("AdCreative");
        EXPECT_TRUE(apart(creative, rectOf("AdTitle")));
        EXPECT_TRUE(apart(creative, rectOf(sdk::AdCard::kCountdownName)));
    }
}

TEST_F(AdMediationTest, TheCardTakesEveryTapAndItsCloseButtonOnlyOnceOffered) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "GameUi");
    engine::ui::RectTransform& play = engine::ui::CreateUiObject(canvas.rectTransform(), "Play");
    // Anchors at opposite corners with no extra size stretch the button over the whole canvas, so
    // a tap anywhere would reach it if the card let it through.
    play.SetAnchors({0, 0}, {1, 1});
    play.SetSizeDelta({0, 0});
    play.gameObject().AddComponent<engine::ui::Image>();
    int plays = 0;
    play.gameObject().AddComponent<engine::ui::Button>().onClick.Subscribe([&] { ++plays; });

    AdMediation ads(engine, {.mode = AdMode::Ok, .loadSeconds = 0.5f, .adSeconds = 1.0f});
    Recorder recorder(ads, engine);
    ads.Init("1a2b3c4d", kInterstitialOnly);
    ads.LoadInterstitial();
    Run(0.6f);
    ads.ShowInterstitial();
    engine.Step(kFrame);
    {
        engine::LogCapture log;
        // Only a frame of the 1 s ad has passed, so there is no close button to tap yet.
        EXPECT_FALSE(ui.Tap(sdk::AdCard::kCloseButtonName));
    }
    // The tap lands, hence true, but the card above takes it; the count of plays shows that the
    // game's button got nothing.
    EXPECT_TRUE(ui.Tap("Play"));
    EXPECT_EQ(plays, 0);
    Run(1.0f);
    ASSERT_TRUE(ui.Tap(sdk::AdCard::kCloseButtonName));
    engine.Step(kFrame);
    // One frame after the close the next load of 0.5 s is still under way, so no second
    // "interstitial ready" is expected.
    EXPECT_EQ(recorder.What(),
              (std::vector<std::string>{"interstitial ready", "interstitial closed"}));
    // The card has gone with its button; the game takes taps again.
    EXPECT_FALSE(CloseOffered());
    EXPECT_TRUE(ui.Tap("Play"));
    EXPECT_EQ(plays, 1);
}

TEST_F(AdMediationTest, DismissGivesTheScreenBackAndReportsACloseUnlessTheModeNeverCloses) {
    // Either way the next interstitial loads.
    const std::pair<AdMode, std::vector<std::string>> cases[] = {
        {AdMode::Ok, {"interstitial ready", "interstitial closed", "interstitial ready"}},
        {AdMode::NeverClose, {"interstitial ready", "interstitial ready"}},
    };
    for (const auto& [mode, expected] : cases) {
        AdMediation ads(engine, {.mode = mode, .loadSeconds = 0.5f, .adSeconds = 1.0f});
        Recorder recorder(ads, engine);
        ads.Init("1a2b3c4d", kInterstitialOnly);
        ads.LoadInterstitial();
        Run(0.6f);
        ads.ShowInterstitial();
        // Past the end of the 1 s ad: in Ok mode it could be closed by now, while a NeverClose ad
        // can be ended only by Dismiss.
        Run(2.0f);
        ads.Dismiss();
        EXPECT_FALSE(ads.IsShowing());
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        // Showing and the time scale are settled within Dismiss; the card object is looked for
        // only after a frame.
        engine.Step(kFrame);
        EXPECT_EQ(ui.Find("AdCard"), nullptr);
        Run(0.6f);
        EXPECT_TRUE(ads.IsInterstitialReady());
        EXPECT_EQ(recorder.What(), expected) << sdk::AdModeName(mode);
    }
}

TEST_F(AdMediationTest, ASecondShowWhileOneIsOnScreenFails) {
    AdMediation ads(engine, {.mode = AdMode::Ok, .loadSeconds = 0.5f});
    Recorder recorder(ads, engine);
    ads.Init("1a2b3c4d", kUnits);
    ads.LoadInterstitial();
    Run(0.6f);
    ads.ShowRewardedVideo();
    ads.ShowInterstitial();
    engine.Step(kFrame);
    EXPECT_EQ(recorder.What(),
              (std::vector<std::string>{"interstitial ready", "available", "unavailable",
                                        "interstitial failed 526 An ad is already showing"}));
    // The refused show doesn't use up the loaded interstitial, which can still be shown later.
    EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(AdMediationTest, NothingLoadsWhileTheApplicationIsPaused) {
    AdMediation ads(engine, {.mode = AdMode::Ok, .loadSeconds = 1.0f});
    ads.Init("1a2b3c4d", kUnits);
    Run(0.5f);
    ads.OnApplicationPause(true);
    Run(2.0f);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.OnApplicationPause(false);
    // Half of the 1 s load was done before the pause. Since 0.6 s is enough now, the load goes on
    // from where it stood; starting again would need the full second.
    Run(0.6f);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(AdMediationTest, InitRejectsAnEmptyKeyOrAnUnknownUnitByName) {
    AdMediation ads(engine);
    EXPECT_THROW(ads.Init("", kUnits), std::invalid_argument);
    try {
        // One valid unit beside an unknown one: the whole call is refused and the ads stay
        // uninitialised, rather than starting with the valid unit alone.
        ads.Init("1a2b3c4d", {"rewardedvideo", "offerwall"});
        ADD_FAILURE() << "an unknown unit was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"offerwall\""), std::string::npos) << e.what();
    }
    EXPECT_FALSE(ads.IsInitialised());
    // Only the units given load.
    ads.Init("1a2b3c4d", {"interstitial"});
    Run(2.0f);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    engine::LogCapture log;
    // A banner without its unit is reported in the log and doesn't throw.
    ads.LoadBanner(sdk::BannerSize::Banner, sdk::BannerPosition::Top);
    EXPECT_TRUE(log.Contains("without the banner unit"));
}

TEST_F(AdMediationTest, ValidateIntegrationReportsTheKeyShapeWithoutTheKey) {
    AdMediation ads(engine);
    ads.Init("1a2b3c4d", kUnits);
    ads.ShouldTrackNetworkState(true);
    // Capture starts after Init, so the checks below, including that the key is absent, cover the
    // report alone.
    engine::LogCapture log;
    ads.ValidateIntegration();
    EXPECT_TRUE(log.Contains("well-formed"));
    EXPECT_TRUE(log.Contains("rewardedvideo, banner, interstitial"));
    EXPECT_TRUE(log.Contains("network-state tracking on"));
    EXPECT_FALSE(log.Contains("1a2b3c4d"));
}

TEST_F(AdMediationTest, ABannerAppearsOnceLoadedAndFollowsHideShowAndDestroy) {
    AdMediation ads(engine, {.mode = AdMode::Ok, .loadSeconds = 1.0f});
    ads.Init("1a2b3c4d", kUnits);
    ads.LoadBanner(sdk::ParseBannerSize("SMART"), sdk::ParseBannerPosition("TOP"));
    Run(0.5f);
    // Half of the 1 s load has passed, so no banner object exists yet.
    EXPECT_EQ(ui.Find(sdk::BannerView::kName), nullptr);
    Run(0.6f);
    engine::GameObject* banner = ui.Find(sdk::BannerView::kName);
    ASSERT_NE(banner, nullptr);
    // A smart banner spans the window's width at its top edge.
    const glm::vec4 rect = banner->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(rect.x, 0.0f);
    EXPECT_FLOAT_EQ(rect.y, 0.0f);
    EXPECT_FLOAT_EQ(rect.z, ui.ScreenSize().x);
    ads.HideBanner();
    // Hiding takes effect at once, with no frame in between, and so does showing the loaded banner
    // again.
    EXPECT_EQ(ui.Find(sdk::BannerView::kName), nullptr);
    ads.DisplayBanner();
    EXPECT_TRUE(ads.IsBannerShown());
    ads.DestroyBanner();
    // Twice the load time, so a banner that was loaded again after being destroyed would have
    // appeared by now.
    Run(2.0f);
    EXPECT_FALSE(ads.IsBannerShown());
    EXPECT_EQ(ui.Find(sdk::BannerView::kName), nullptr);
}

TEST(BannerNamesTest, SizesAndPositionsMatchTheirNamesExactly) {
    EXPECT_EQ(sdk::ParseBannerSize("BANNER"), sdk::BannerSize::Banner);
    EXPECT_EQ(sdk::ParseBannerSize("LARGE"), sdk::BannerSize::Large);
    EXPECT_EQ(sdk::ParseBannerSize("SMART"), sdk::BannerSize::Smart);
    EXPECT_EQ(sdk::ParseBannerSize("RECTANGLE"), sdk::BannerSize::Rectangle);
    EXPECT_EQ(sdk::ParseBannerPosition("TOP"), sdk::BannerPosition::Top);
    EXPECT_EQ(sdk::ParseBannerPosition("BOTTOM"), sdk::BannerPosition::Bottom);
    // Only the exact upper-case names are taken, so "Smart" fails although "SMART" is a size.
    for (const char* bad : {"banner", "Smart", "", "LEADERBOARD"})
        EXPECT_THROW(sdk::ParseBannerSize(bad), std::invalid_argument) << bad;
    for (const char* bad : {"top", "MIDDLE"})
        EXPECT_THROW(sdk::ParseBannerPosition(bad), std::invalid_argument) << bad;
}

}  // namespace
