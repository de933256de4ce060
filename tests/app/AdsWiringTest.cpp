// Advertising and remote settings as the program wires them: the flags over
// the authored settings, the "Ads" availability of the state line, the debug
// actions that show an ad, and --remote-config against a loopback server.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/GameAssets.h"
#include "app/PlatformInstaller.h"
#include "app/ProjectMonoInstaller.h"
#include "app/ServiceSettings.h"
#include "app/ServicesInstaller.h"
#include "common/analytics/IAnalytics.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/di/DiSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RemoteSettingsSource.h"
#include "services/ads/AdsAvailableService.h"
#include "services/ads/AdsInstaller.h"
#include "services/remoteconfig/RemoteConfigInstaller.h"
#include "tests/engine/platform/LoopbackServers.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

using Integration::Scripts::Ads::AdsAvailableService;
using Integration::Scripts::RemoteConfig::GameRemoteConfig;
using testing_support::LoopbackHttpServer;
using testing_support::LoopbackSocket;
using testing_support::TempFolder;

namespace {

// What one run left behind. States() takes standard output as one JSON value per line, so any
// other text printed there makes the parse throw.
struct RunResult {
    int status;
    std::string out, err;
    std::vector<nlohmann::json> States() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

// Runs the whole program headless on a script. The data folder belongs to the test, not to the
// run, so later runs in one test start from what earlier ones left there.
class AdsWiringTest : public ::testing::Test {
protected:
    RunResult RunScript(const std::string& script, std::vector<std::string> args) {
        testing_support::WriteText(dir / "run.txt", script);
        args.insert(args.begin(), {"--headless", "--data-dir", (dir / "data").string(), "--script",
                                   (dir / "run.txt").string()});
        args = testing_support::WithOfflineServices(std::move(args));
        // The views point into the strings of args, so args must stay unchanged until Run returns.
        std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream out, err;
        const int status = app::Application::Run(views, out, err);
        return {status, out.str(), err.str()};
    }
    TempFolder dir;
};

// Each inner pair starts with a text, so nlohmann builds an object with two keys here rather than
// an array of arrays.
nlohmann::json Ads(bool interstitial, bool rewarded) {
    return {{"interstitial", interstitial}, {"rewarded", rewarded}};
}

TEST_F(AdsWiringTest, TheStateLineSaysWhetherAnAdCanBeOfferedNow) {
    // Nothing answers at this address, so the case that uses it can get remote values only from
    // the kept file written below.
    LoopbackSocket refusing(LoopbackSocket::Kind::Refusing);
    const std::string url = refusing.Url("http", "/config.json");
    // The answer kept from an earlier run of the same address is served at the start.
    std::filesystem::create_directories(dir / "data");
    // The file names the address its values came from. The other four cases share the data folder
    // but pass no such address, and two of them expect rewarded videos to be available, so the
    // kept "false" must not reach them.
    testing_support::WriteText(
        dir / "data" / std::string(engine::RemoteSettingsSource::kCacheFileName),
        nlohmann::json{{"url", url}, {"values", {{"ad_rewarded_enabled", false}}}}.dump());
    // "before" is expected at the start and "loaded" two seconds later. "no-fill" never has an ad
    // to offer, while "fail" still counts both kinds as available. In the last case the kept value
    // turns off rewarded videos alone, giving true and false.
    const struct {
        std::vector<std::string> args;
        nlohmann::json before, loaded;
    } cases[] = {
        {{"--network", "online"}, Ads(false, false), Ads(true, true)},
        {{"--network", "offline"}, Ads(false, false), Ads(false, false)},
        {{"--network", "online", "--ads", "no-fill"}, Ads(false, false), Ads(false, false)},
        {{"--network", "online", "--ads", "fail"}, Ads(false, false), Ads(true, true)},
        {{"--network", "online", "--remote-config", url}, Ads(false, false), Ads(true, false)},
    };
    for (const auto& c : cases) {
        // The arguments are pairs of flag and value, so index 1 is the network mode, and indexes 2
        // and 3 exist only in the longer cases. The third case reads "online --ads no-fill".
        SCOPED_TRACE(c.args[1] + (c.args.size() > 2 ? " " + c.args[2] + " " + c.args[3] : ""));
        const RunResult r = RunScript("state\nwait 2\nstate\nquit\n", c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto states = r.States();
        ASSERT_EQ(states.size(), 2u) << r.out;
        EXPECT_EQ(states[0]["Ads"], c.before) << "nothing has loaded yet";
        EXPECT_EQ(states[1]["Ads"], c.loaded);
    }
}

// Each script prints the state twice: one second after asking for the ad, while it must hold the
// time scale at 0, and again once it should be gone and the scale back at 1.
TEST_F(AdsWiringTest, TheDebugActionsShowAnAdThatAScriptCanClose) {
    // The "ok" scripts tap the close button six seconds after the ad was asked for. The
    // "never-close" script taps nothing and waits 32 seconds in all, by which time the ad must
    // have gone without input and the action must have reported false.
    const struct {
        std::string mode, script, logged;
    } cases[] = {
        {"ok",
         "wait 2\ndebug ShowRewarded\nwait 1\nstate\nwait 5\ntap AdCloseButton\nwait 2\nstate\n",
         "Debug action ShowRewarded: true"},
        {"ok",
         "wait 2\ndebug ShowInterstitial\nwait 1\nstate\nwait 5\ntap AdCloseButton\nwait 1\n"
         "state\n",
         "Debug action ShowInterstitial: true"},
        {"never-close", "wait 2\ndebug ShowRewarded\nwait 1\nstate\nwait 31\nstate\n",
         "Debug action ShowRewarded: false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode + ": " + c.logged);
        // Has to exist before the run, since the line it is searched for is logged while the
        // script plays.
        const engine::LogCapture log;
        const RunResult r = RunScript(c.script + "quit\n", {"--ads", c.mode, "--log"});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto states = r.States();
        ASSERT_EQ(states.size(), 2u) << r.out;
        EXPECT_EQ(states[0]["TimeScale"], 0.0) << "the ad holds game time";
        EXPECT_EQ(states[1]["TimeScale"], 1.0) << "and gives it back when it goes";
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// A player's back gesture gets the game back from an ad that never offers its
// close; with nothing up it does nothing.
TEST_F(AdsWiringTest, BackTakesAwayAnAdThatNeverOffersItsClose) {
    // The first "back" comes with no ad up and must leave the time scale at 1. The second comes
    // six seconds after the ad was asked for, well short of the 32 seconds after which the test
    // above expects it gone unaided, so only the gesture can explain the change 0.1 seconds later.
    const RunResult r = RunScript(
        "wait 2\nback\nstate\ndebug ShowInterstitial\nwait 6\nstate\nback\nwait 0.1\nstate\nquit\n",
        {"--ads", "never-close"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto states = r.States();
    ASSERT_EQ(states.size(), 3u) << r.out;
    EXPECT_EQ(states[0]["TimeScale"], 1.0);
    EXPECT_EQ(states[1]["TimeScale"], 0.0) << "the ad is up, past its countdown, with no close";
    EXPECT_EQ(states[2]["TimeScale"], 1.0) << "back took it away";
}

// Each case spoils one field in a fresh copy of the content, and the program must exit with status
// 2 and an error that names the settings file, the field and the problem.
TEST_F(AdsWiringTest, ServiceSettingsThatDoNotFitAreRefusedBeforeThePlayNamingTheField) {
    // The two key cases break different halves of one rule: the first value is a digit short, the
    // second has the right length but no hexadecimal digits. The address cases use schemes other
    // than http and https. Where the problem text is just the field's name, the value has the
    // wrong type or, for Multiplier, is zero.
    const struct {
        const char* file;
        const char* field;
        nlohmann::json value;
        const char* problem;
    } cases[] = {
        {"AdsSettings", "mode", "sometimes", "unknown ads mode \"sometimes\""},
        {"AdsSettings", "ironSourceAndroidKey", "5e6f7a8", "8 hexadecimal digits"},
        {"AdsSettings", "ironSourceIosKey", "zzzzzzzz", "8 hexadecimal digits"},
        {"NetworkSettings", "network", "wifi", "'wifi' is not auto, online or offline"},
        {"NetworkSettings", "remoteConfigUrl", "file:///etc/passwd", "not an http:// or https://"},
        {"GameRemoteConfig", "rewardedEnabled", "yes", "rewardedEnabled"},
        {"CrossPromoSettings", "host", "javascript:alert(1)", "not an http:// or https://"},
        {"LevelReward", "Multiplier", 0, "Multiplier"},
        {"LevelReward", "RewardData", "coins", "RewardData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + "." + c.field);
        const auto content = dir / "content";
        // Removing the old copy keeps one case's bad value out of the next. It is also needed for
        // the copy itself, which throws on a file that already exists because no overwrite option
        // is given. In the first case there is nothing to remove, which is no error.
        std::filesystem::remove_all(content);
        std::filesystem::copy(app::GameAssets::DefaultRoot(), content,
                              std::filesystem::copy_options::recursive);
        const auto file = content / "Settings" / (std::string(c.file) + ".json");
        auto settings = nlohmann::json::parse(testing_support::ReadText(file));
        // Only this field changes, so a refusal can be put down to it.
        settings[c.field] = c.value;
        testing_support::WriteText(file, settings.dump());
        // The script does nothing but quit, so a run that accepted the settings would not end with
        // the status expected below.
        const RunResult r = RunScript("quit\n", {"--assets", content.string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(std::string("Settings/") + c.file + ".json"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(c.field), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("5e6f7a8b"), std::string::npos) << "keys stay out of messages";
    }
}

// The services built as the program builds them, over the repository's content.
class RemoteConfigWiringTest : public ::testing::Test {
protected:
    // The route is in place before a test can ask for it. The answer carries two keys only, and
    // settings whose keys it lacks keep their authored values.
    RemoteConfigWiringTest() {
        server.routes().Get(
            "/remote/config.json", [](const httplib::Request&, httplib::Response& res) {
                res.set_content(R"({"ad_rewarded_enabled": false, "ad_inter_timeout": 5})",
                                "application/json");
            });
    }
    // Runs before any member is destroyed, so the engine shuts down while the settings,
    // preferences and assets handed to its systems still exist.
    ~RemoteConfigWiringTest() override { engine.Shutdown(); }

    // The settings are read first because the installers below are given parts of them. Order
    // matters among the installers as well: RemoteConfigInstaller resolves the remote-settings
    // source as it installs, so the platform bindings go in ahead of it.
    void Install(const app::Options& options) {
        settings = app::ServiceSettings::Read(assets.library(), options);
        auto& di = engine.Get<engine::di::DiSystem>();
        di.AddProjectInstaller<Installers::PlatformInstaller>(preferences,
                                                              settings.Network(dir.path()));
        di.AddProjectInstaller<Installers::ProjectMonoInstaller>();
        di.AddProjectInstaller<QuillonCommon::SaveSystem::SaveSystemInstaller>(dir.path());
        di.AddProjectInstaller<QuillonCommon::UserProfile::UserProfileInstaller>();
        di.AddProjectInstaller<Integration::Scripts::RemoteConfig::RemoteConfigInstaller>(
            settings.gameRemoteConfig);
        di.AddProjectInstaller<Integration::Scripts::Ads::AdsInstaller>(settings.ads,
                                                                        settings.mediation);
        QuillonCommon::Geo::GeolocationSettings geo;
        // Keeps geolocation from getting a real answer during the test.
        geo.host = testing_support::kRefusedGeoHost;
        di.AddProjectInstaller<Installers::ServicesInstaller>(
            engine, dir.path(), geo, Integration::Scripts::Analytics::AnalyticsSdkSettings{});
    }
    // The fetch counts as done once no async worker is left, and then 90 steps of 1/60 second give
    // 1.5 seconds of game time. A failed ASSERT here leaves only this helper, so the calling test
    // still goes on to its own checks.
    void StepUntilFetched() {
        auto& async = engine.Get<engine::AsyncSystem>();
        ASSERT_TRUE(testing_support::StepUntil(engine, [&] { return async.WorkerCount() == 0; }));
        for (int i = 0; i < 90; ++i) engine.Step(1 / 60.f);  // and the ads load
    }

    // The order of these members matters: the assets are built from the engine and the preferences
    // from the folder, so both must be declared earlier. Destruction runs the other way round.
    TempFolder dir;
    LoopbackHttpServer server;
    engine::Engine engine;
    app::GameAssets assets{engine, {}};
    engine::Preferences preferences{dir.path()};
    app::ServiceSettings settings;
};

// Reads the same library twice, without and then with options, and installs nothing, so only the
// merging of flags and authored values is tested.
TEST_F(RemoteConfigWiringTest, TheFlagsTakeThePlaceOfTheAuthoredSettings) {
    const app::ServiceSettings authored = app::ServiceSettings::Read(assets.library(), {});
    EXPECT_EQ(authored.networkMode, engine::NetworkMode::Auto);
    EXPECT_EQ(authored.remoteConfigUrl, "");
    EXPECT_EQ(authored.mediation.mode, sdk::AdMode::Ok);
    EXPECT_TRUE(authored.gameRemoteConfig->rewardedEnabled);
    EXPECT_TRUE(authored.gameRemoteConfig->interEnabled);
    // A test build's own setting stands in for the authored host, so no run leaves the machine.
    EXPECT_EQ(authored.crossPromo.host, "http://127.0.0.1:1");

    // The chosen values differ from the authored ones, such as late-reward against ok and offline
    // against auto, so a flag that was ignored would show.
    app::Options options;
    options.ads = sdk::AdMode::LateReward;
    options.network = engine::NetworkMode::Offline;
    options.remoteConfig = "http://127.0.0.1:1/c.json";
    options.crossPromoHost = "http://127.0.0.1:2";
    const app::ServiceSettings flagged = app::ServiceSettings::Read(assets.library(), options);
    EXPECT_EQ(flagged.networkMode, engine::NetworkMode::Offline);
    EXPECT_EQ(flagged.remoteConfigUrl, "http://127.0.0.1:1/c.json");
    EXPECT_EQ(flagged.mediation.mode, sdk::AdMode::LateReward);
    EXPECT_EQ(flagged.crossPromo.host, "http://127.0.0.1:2");
    // No option touches the keys, so they must come through as authored: a flag replaces its own
    // setting and leaves the rest.
    EXPECT_EQ(flagged.ads.ironSourceAndroidKey, authored.ads.ironSourceAndroidKey);
}

TEST_F(RemoteConfigWiringTest, TheCommonLibrarysEventsGoThroughThePipelineToTheOutboxes) {
    Install({});
    engine::di::Container& project = engine.Get<engine::di::DiSystem>().Project();
    // The call passes just the recipient, so the session_id looked for below has to be added on
    // the way to the outbox.
    project.Resolve<QuillonCommon::Analytics::IAnalytics>().Track(
        "cross_promo_click", Integration::Scripts::Analytics::EventParameters::Make(
                                 {{"recipient_app", std::string("com.a")}}));
    // 90 steps make 1.5 seconds, enough to pass one of the once-a-second writes before the file is
    // read.
    for (int i = 0; i < 90; ++i) engine.Step(1 / 60.f);  // the outboxes write once a second
    const std::string outbox =
        testing_support::ReadText(dir.path() / "Outbox" / "secondary-analytics.jsonl");
    EXPECT_NE(outbox.find("cross_promo_click"), std::string::npos) << outbox;
    EXPECT_NE(outbox.find("com.a"), std::string::npos) << outbox;
    EXPECT_NE(outbox.find("session_id"), std::string::npos) << "the pipeline's own parameters";
}

TEST_F(RemoteConfigWiringTest, TheRemoteAddressSwitchesRewardedVideosOffAndIsKept) {
    app::Options options;
    options.network = engine::NetworkMode::Online;
    options.remoteConfig = server.Url("/remote/config.json");
    Install(options);
    engine::di::Container& project = engine.Get<engine::di::DiSystem>().Project();
    // A reference to the single bound copy, which is refreshed in place, so the same variable
    // shows the new values after the fetch without being resolved again.
    const auto& config = project.Resolve<GameRemoteConfig>();
    // No engine step has run since Install, so the answer has not been applied yet.
    EXPECT_TRUE(config.rewardedEnabled) << "authored until the answer comes";
    StepUntilFetched();
    EXPECT_FALSE(config.rewardedEnabled);
    EXPECT_EQ(config.interTimeout, 5);
    const auto& available = project.Resolve<AdsAvailableService>();
    EXPECT_FALSE(available.IsRewardedAvailable());
    // The interstitial being ready shows that ads did load, so the rewarded video is missing
    // because of the remote switch and not for lack of time.
    EXPECT_TRUE(available.IsInterstitialReady());
    // The answer must also be on disk, in the file from which a later run with the same address
    // starts.
    EXPECT_TRUE(
        std::filesystem::exists(dir / std::string(engine::RemoteSettingsSource::kCacheFileName)));
}

}  // namespace
