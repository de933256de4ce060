// The game's remote settings over the platform's remote-settings source,
// answered by a loopback server: authored values that the server's keys
// override, later updates, the placements text, and the answers that must
// leave the authored values in place.
#include "services/remoteconfig/GameRemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/platform/RemoteSettingsSource.h"
#include "tests/engine/platform/LoopbackServers.h"
#include "tests/support/TempFolder.h"

using Integration::Scripts::RemoteConfig::GameRemoteConfig;
using Integration::Scripts::RemoteConfig::InterPlacements;
using namespace std::chrono_literals;
using testing_support::LoopbackHttpServer;
using testing_support::LoopbackSocket;
using testing_support::StepUntil;
using testing_support::TempFolder;

namespace {

// Values unlike the defaults of the type, so a field reset by mistake shows.
GameRemoteConfig Authored() {
    GameRemoteConfig c;
    c.interTimeout = 45;
    c.maxIntersPerSession = 7;
    c.interEnabled = false;
    c.rewardedEnabled = true;
    c.minimalAppVersion = "1.2.0";
    return c;
}

// Serves one changeable answer at /config.json and builds sources that share one data folder, so a
// source made later can find what an earlier one kept.
class GameRemoteConfigTest : public ::testing::Test {
protected:
    GameRemoteConfigTest() {
        server.routes().Get("/config.json",
                            [this](const httplib::Request&, httplib::Response& res) {
                                // The handler runs on the server's thread while Answer is called
                                // from the test's. Status and body are read at request time under
                                // the lock, so a test can change them together between fetches,
                                // keeping the same server and address.
                                std::lock_guard lock(mutex_);
                                res.status = status_;
                                res.set_content(body_, "application/json");
                            });
    }
    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    std::unique_ptr<engine::RemoteSettingsSource> Source(const std::string& url,
                                                         std::chrono::milliseconds timeout = 5s) {
        engine::HttpOptions options;
        // Both limits get the same value, so neither connecting nor a stalled answer can outlast
        // what the test asked for.
        options.totalTimeout = timeout;
        options.connectTimeout = timeout;
        return std::make_unique<engine::RemoteSettingsSource>(dir.path(), url,
                                                              engine::HttpClient(options));
    }
    void FetchAndWait(engine::RemoteSettingsSource& source) {
        // Fetch only starts the work. The engine is stepped until no worker is left, then once
        // more so that a result handed back at the last moment is applied before the test looks.
        source.Fetch();
        auto& async = engine.Get<engine::AsyncSystem>();
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(StepUntil(engine, [&] { return async.WorkerCount() == 0; }));
        engine.Step(1 / 60.f);
    }

    // Declared first and so destroyed last: the folder outlives the server and the engine.
    TempFolder dir;
    LoopbackHttpServer server;
    engine::Engine engine;
    // Needs the server's port, so it must stay declared after server.
    std::string url = server.Url("/config.json");
    const GameRemoteConfig authored = Authored();

private:
    std::mutex mutex_;
    int status_ = 200;
    std::string body_ = "{}";
};

TEST_F(GameRemoteConfigTest, OnlyTheKeysTheServerHoldsReplaceTheAuthoredValues) {
    Answer(200, R"({"ad_rewarded_enabled": false})");
    auto source = Source(url);
    // The copy is what later fetches change; authored is only read, which the last check of this
    // test confirms.
    auto config = authored.InitAndClone<GameRemoteConfig>(*source);
    EXPECT_TRUE(config->rewardedEnabled) << "nothing fetched yet";
    int updates = 0;
    config->OnUpdated.Subscribe([&] { ++updates; });
    FetchAndWait(*source);
    EXPECT_FALSE(config->rewardedEnabled);
    // The subscription was made before the fetch, so one applied answer counts as one update.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(config->interTimeout, 45);
    EXPECT_EQ(config->maxIntersPerSession, 7);
    EXPECT_FALSE(config->interEnabled);
    EXPECT_EQ(config->minimalAppVersion, "1.2.0");

    // A later answer with another key sets it and tells the listeners again.
    Answer(200, R"({"ad_rewarded_enabled": false, "ad_inter_enabled": true,
                    "ad_inter_timeout": 90, "minimal_app_version": "2.0.1",
                    "ad_inter_placements": "{\"value\": [\"end_screen\"]}"})");
    // This answer carries five keys but raises the count only from 1 to 2: listeners are told once
    // an answer, not once a key. The placements value is JSON inside a JSON string, so it is
    // parsed a second time to give its list.
    FetchAndWait(*source);
    EXPECT_TRUE(config->interEnabled);
    EXPECT_EQ(config->interTimeout, 90);
    EXPECT_EQ(config->minimalAppVersion, "2.0.1");
    EXPECT_TRUE(config->InterPlacements().HasPlacement("end_screen"));
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(authored.rewardedEnabled) << "the authored object stays as it was";
}

TEST_F(GameRemoteConfigTest, TheKeptAnswerOfTheSameAddressAppliesBeforeAnyFetch) {
    Answer(200, R"({"ad_rewarded_enabled": false, "ad_inters_per_session": 3})");
    // The source is a temporary that is gone after this statement, so what it fetched can reach
    // the next one only through the shared folder.
    FetchAndWait(*Source(url));
    auto next = Source(url);  // the next start, before its fetch returns
    const auto config = authored.InitAndClone<GameRemoteConfig>(*next);
    EXPECT_FALSE(config->rewardedEnabled);
    EXPECT_EQ(config->maxIntersPerSession, 3);
    // Same folder and server but a different address, so the kept answer must not apply and
    // rewardedEnabled stays at its authored true.
    const auto otherSource = Source(url + "?other");
    EXPECT_TRUE(authored.InitAndClone<GameRemoteConfig>(*otherSource)->rewardedEnabled);
    const auto noSource = Source("");
    EXPECT_TRUE(authored.InitAndClone<GameRemoteConfig>(*noSource)->rewardedEnabled)
        << "without an address only the authored values";
}

TEST_F(GameRemoteConfigTest, AnswersThatCannotBeUsedLeaveTheAuthoredValues) {
    LoopbackSocket refusing(LoopbackSocket::Kind::Refusing);
    // Valid JSON with over two million padding characters. It would switch rewardedEnabled off if
    // it were accepted, so only its size can be the reason for leaving the value alone.
    const std::string huge =
        R"({"ad_rewarded_enabled": false, "pad": ")" + std::string(2 * 1024 * 1024, 'x') + "\"}";
    // Where a body holds ad_rewarded_enabled, it tries to turn off a setting authored as on, so a
    // wrongly applied answer shows. The wrong-type row has near misses: "false" as text, 1.5 for a
    // whole number, and 99999999999, which is beyond the 2147483647 of a 32-bit integer.
    const struct {
        const char* what;
        int status;
        std::string body;
        std::string path;  // empty: the config route
        std::string logged;
    } cases[] = {
        {"bad status", 500, R"({"ad_rewarded_enabled": false})", "", "status 500"},
        {"not found", 404, R"({"ad_rewarded_enabled": false})", "", "status 404"},
        {"garbage", 200, "ad_rewarded_enabled=false", "", "not a JSON object"},
        {"an array", 200, R"([{"ad_rewarded_enabled": false}])", "", "not a JSON object"},
        {"wrong member types", 200,
         R"({"ad_rewarded_enabled": "false", "ad_inter_timeout": 1.5,
             "ad_inters_per_session": 99999999999, "minimal_app_version": 2,
             "ad_inter_enabled": {"on": true}})",
         "", "is not a boolean"},
        {"huge answer", 200, huge, "", "Remote settings not fetched"},
        {"timeout", 200, "", server.Url("/hang"), "Remote settings not fetched"},
        {"refused port", 200, "", refusing.Url("http", "/config.json"),
         "Remote settings not fetched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Answer(c.status, c.body);
        // Half a second instead of the default five keeps the hanging case short.
        auto source = Source(c.path.empty() ? url : c.path, 500ms);
        auto config = authored.InitAndClone<GameRemoteConfig>(*source);
        // Must exist before the fetch, whose message it has to catch.
        engine::LogCapture log;
        FetchAndWait(*source);
        EXPECT_TRUE(config->rewardedEnabled);
        EXPECT_FALSE(config->interEnabled);
        EXPECT_EQ(config->interTimeout, 45);
        EXPECT_EQ(config->maxIntersPerSession, 7);
        EXPECT_EQ(config->minimalAppVersion, "1.2.0");
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

TEST_F(GameRemoteConfigTest, EachCopyIsIndependentAndTheAssetKeepsItsValues) {
    Answer(200, R"({"ad_inter_enabled": true})");
    auto source = Source(url);
    auto first = authored.InitAndClone<GameRemoteConfig>(*source);
    auto second = authored.InitAndClone<GameRemoteConfig>(*source);
    ASSERT_NE(first.get(), second.get());
    // Written directly to one copy, to show that the other does not share its storage.
    first->interTimeout = 1;
    EXPECT_EQ(second->interTimeout, 45);
    FetchAndWait(*source);
    EXPECT_TRUE(first->interEnabled);
    EXPECT_TRUE(second->interEnabled);
    EXPECT_FALSE(authored.interEnabled);
    first.reset();  // a copy that goes stops listening
    Answer(200, R"({"ad_inter_enabled": false})");
    FetchAndWait(*source);
    // The second copy goes from true back to false, so removing the first copy's listener left
    // this one's in place.
    EXPECT_FALSE(second->interEnabled);
}

TEST(InterPlacementsTest, ThePlacementsTextGivesItsListOrNone) {
    // Parsing is all or nothing and reports no error: ["end_screen", 3] gives an empty list rather
    // than the one valid name, just like text that is not JSON.
    const struct {
        const char* text;
        std::vector<std::string> placements;
    } cases[] = {
        {R"({"value": ["end_screen", "restart_screen"]})", {"end_screen", "restart_screen"}},
        {R"({"value": []})", {}},
        {"", {}},
        {"not json", {}},
        {R"(["end_screen"])", {}},
        {R"({"value": "end_screen"})", {}},
        {R"({"value": ["end_screen", 3]})", {}},
        {R"({"other": ["end_screen"]})", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InterPlacements::Parse(c.text).value, c.placements) << c.text;
    // Names match exactly, so a different case or a trailing space is a different placement.
    const InterPlacements both = InterPlacements::Parse(cases[0].text);
    EXPECT_TRUE(both.HasPlacement("end_screen"));
    EXPECT_FALSE(both.HasPlacement("End_screen"));
    EXPECT_FALSE(both.HasPlacement("end_screen "));
}

}  // namespace
