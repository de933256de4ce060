// The remote-settings source against a loopback server: the kept copy served
// at the next start, answers that are refused without touching it, typed
// reads, and the update notification.
#include "engine/platform/RemoteSettingsSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "tests/engine/platform/LoopbackServers.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::LoopbackHttpServer;
using testing_support::ReadText;
using testing_support::StepUntil;
using testing_support::TempFolder;
using testing_support::WriteText;

namespace {

// Each test gets its own folder, server and engine. The /config route answers with whatever
// Answer() set last, and sources made by Start() share the folder, so a second source sees what
// the first one kept.
class RemoteSettingsSourceTest : public ::testing::Test {
protected:
    RemoteSettingsSourceTest() {
        // The handler runs on a thread of the server while the test body changes the answer, so
        // both sides take the mutex before touching the fields.
        server.routes().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++requests_;
            res.status = status_;
            res.set_content(body_, "application/json");
        });
    }

    // Sets the reply for later requests; status and body change under one lock, so a request never
    // sees the new status with the old body.
    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    int Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // Builds a source over the shared folder without fetching, so what it holds on return came
    // from the kept copy. The `updates` counter belongs to the fixture and adds up over all
    // sources a test starts.
    std::unique_ptr<RemoteSettingsSource> Start(const std::string& url) {
        HttpOptions options;
        options.totalTimeout = 5s;
        auto source = std::make_unique<RemoteSettingsSource>(dir.path(), url, HttpClient(options));
        source->OnUpdated.Subscribe([this] {
            ++updates;
            // Remembers the thread of the notification so that a test can check that it is the one
            // stepping the engine.
            updatedOn = std::this_thread::get_id();
        });
        return source;
    }
    // Fetches and steps until the answer has been applied.
    void FetchAndWait(RemoteSettingsSource& source) {
        source.Fetch();
        AsyncSystem& async = engine.Get<AsyncSystem>();
        // The engine has to be stepped while waiting. A worker count of zero tells that the
        // request is over, not that its answer was applied, hence the further step below.
        ASSERT_TRUE(StepUntil(engine, [&] { return async.WorkerCount() == 0; }));
        engine.Step(1 / 60.f);
    }

    TempFolder dir;
    LoopbackHttpServer server;
    Engine engine;
    // Needs `server` to be running already, so it must stay declared after it: members are
    // initialised in order of declaration.
    std::string url = server.Url("/config");
    int updates = 0;
    std::thread::id updatedOn;

private:
    std::mutex mutex_;
    int status_ = 200;
    std::string body_ = "{}";
    int requests_ = 0;
};

TEST_F(RemoteSettingsSourceTest, TheLastGoodAnswerIsServedAtTheNextStartBeforeTheFetch) {
    Answer(200, R"({"ad_inter_enabled": false, "minimal_app_version": "1.2"})");
    {
        // The inner scope destroys this source before the next one starts, so the file in `dir` is
        // the one thing that passes between them.
        auto source = Start(url);
        EXPECT_FALSE(source->HasKey("ad_inter_enabled"));
        FetchAndWait(*source);
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(updatedOn, std::this_thread::get_id());
        EXPECT_FALSE(source->GetBool("ad_inter_enabled", true));
    }
    // With the server failing from here on, the values checked below can only come from the kept
    // copy.
    Answer(500, "down for maintenance");
    auto next = Start(url);
    // Read before any fetch: the constructor alone has loaded the kept values.
    EXPECT_EQ(next->GetString("minimal_app_version"), "1.2");
    EXPECT_FALSE(next->GetBool("ad_inter_enabled", true));
    FetchAndWait(*next);
    EXPECT_EQ(next->GetString("minimal_app_version"), "1.2");
    // Still the one update of the first source: neither loading the kept copy nor the 500 answer
    // raised another.
    EXPECT_EQ(updates, 1);
}

TEST_F(RemoteSettingsSourceTest, BadAnswersAreIgnoredWithALogLineAndTheKeptCopyStays) {
    Answer(200, R"({"ad_rewarded_enabled": false})");
    auto source = Start(url);
    FetchAndWait(*source);
    // The whole text is kept for comparison, so a rewrite of the file with other contents would
    // show as well as its loss.
    const std::string kept = ReadText(source->CachePath());
    ASSERT_NE(kept, "");

    struct Case {
        int status;
        std::string body;
        std::string logged;
    };
    // The top level must be an object, so valid JSON such as 42, null or a list is refused too.
    // The 404 and 500 bodies are well-formed objects, which leaves the status as the sole ground
    // for refusing them.
    const std::vector<Case> cases = {
        {200, "not json at all", "not a JSON object"},
        {200, "", "not a JSON object"},
        {200, R"([{"ad_rewarded_enabled": true}])", "not a JSON object"},
        {200, R"("ad_rewarded_enabled")", "not a JSON object"},
        {200, "42", "not a JSON object"},
        {200, "null", "not a JSON object"},
        {200, R"({"ad_rewarded_enabled": true)", "not a JSON object"},
        {404, R"({"ad_rewarded_enabled": true})", "status 404 Not Found"},
        {500, R"({"ad_rewarded_enabled": true})", "status 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Answer(c.status, c.body);
        // A new capture for each case, so a line logged for an earlier case cannot satisfy this
        // one.
        LogCapture log;
        FetchAndWait(*source);
        EXPECT_TRUE(log.Contains(c.logged));
        // The kept value is false while the default and the refused objects say true, so false
        // here means that the answer was not applied and the kept value was not lost.
        EXPECT_FALSE(source->GetBool("ad_rewarded_enabled", true));
        EXPECT_EQ(ReadText(source->CachePath()), kept);
    }
    EXPECT_EQ(updates, 1);
}

TEST_F(RemoteSettingsSourceTest, AnUnreachableServerLeavesTheKeptValues) {
    testing_support::LoopbackSocket refusing(testing_support::LoopbackSocket::Kind::Refusing);
    const std::string deadUrl = refusing.Url("http", "/config");
    // Writes a kept copy by hand in the source's own form. Its "url" has to equal the address the
    // source is started with, or the values would not be served.
    WriteText(dir / std::string(RemoteSettingsSource::kCacheFileName),
              R"({"url": ")" + deadUrl + R"(", "values": {"ad_inter_timeout": 30}})");
    auto source = Start(deadUrl);
    LogCapture log;
    FetchAndWait(*source);
    EXPECT_TRUE(log.Contains("Remote settings not fetched from " + deadUrl));
    EXPECT_EQ(source->GetInt("ad_inter_timeout"), 30);
    // Values loaded from the kept copy are no update; the event is for fetched answers.
    EXPECT_EQ(updates, 0);
}

TEST_F(RemoteSettingsSourceTest, GettersGiveTheirDefaultForAValueOfTheWrongType) {
    // 1.5 is exact in binary, so the float can be compared with EXPECT_EQ. 4294967296 is 2 to the
    // 32nd, which cut to 32 bits would read as 0, and 1e300 is far above the largest float, about
    // 3.4e38.
    Answer(200, R"({"text": "end_screen", "int": 7, "negative": -3, "float": 1.5,
                    "whole": 2, "yes": true, "huge": 1e300, "big": 4294967296,
                    "nested": {"a": 1}, "list": [1], "nothing": null})");
    auto source = Start(url);
    FetchAndWait(*source);

    EXPECT_EQ(source->GetString("text"), "end_screen");
    EXPECT_EQ(source->GetInt("int"), 7);
    EXPECT_EQ(source->GetInt("negative"), -3);
    EXPECT_EQ(source->GetFloat("float"), 1.5f);
    // A whole number may be read as a float, but the reverse is refused: see "float as int" below.
    EXPECT_EQ(source->GetFloat("whole"), 2.0f);
    EXPECT_TRUE(source->GetBool("yes"));
    // Absent keys give the default quietly.
    {
        LogCapture log;
        EXPECT_EQ(source->GetInt("absent", 5), 5);
        EXPECT_EQ(source->GetString("absent", "d"), "d");
        EXPECT_TRUE(log.Lines().empty());
    }
    // A getter call with its default built in; it returns whether that default came back.
    struct Case {
        std::string what;
        std::function<bool()> givesDefault;
    };
    // The int cases use 9 because no stored value would turn into it. For the two bool cases a
    // loose conversion of 7 or of text could also give true, so there the log line is what tells
    // the default from a conversion.
    const std::vector<Case> wrong = {
        {"int as text", [&] { return source->GetString("int", "d") == "d"; }},
        {"bool as text", [&] { return source->GetString("yes", "d") == "d"; }},
        {"text as int", [&] { return source->GetInt("text", 9) == 9; }},
        {"float as int", [&] { return source->GetInt("float", 9) == 9; }},
        {"beyond 32 bits", [&] { return source->GetInt("big", 9) == 9; }},
        {"bool as int", [&] { return source->GetInt("yes", 9) == 9; }},
        {"text as float", [&] { return source->GetFloat("text", 9) == 9; }},
        {"beyond a float", [&] { return source->GetFloat("huge", 9) == 9; }},
        {"int as bool", [&] { return source->GetBool("int", true); }},
        {"text as bool", [&] { return source->GetBool("text", true); }},
    };
    for (const Case& c : wrong) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_TRUE(c.givesDefault());
        EXPECT_TRUE(log.Contains("the default is used"));
    }
    // Values no getter can read are not kept at all.
    for (const char* key : {"nested", "list", "nothing"}) {
        // Absence is checked with HasKey because a getter's default would look the same for a
        // value that is kept but unreadable.
        SCOPED_TRACE(key);
        EXPECT_FALSE(source->HasKey(key));
    }
}

TEST_F(RemoteSettingsSourceTest, OnlyAnAnswerThatChangesTheValuesRaisesTheUpdate) {
    auto source = Start(url);
    Answer(200, R"({"ad_inter_enabled": true})");
    FetchAndWait(*source);
    // The same body a second time: the values stay equal, so the count remains at 1.
    FetchAndWait(*source);
    EXPECT_EQ(updates, 1);
    Answer(200, R"({"ad_inter_enabled": false})");
    FetchAndWait(*source);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(source->GetBool("ad_inter_enabled", true));
}

TEST_F(RemoteSettingsSourceTest, KeptCopiesServeOnlyTheAddressTheyCameFrom) {
    Answer(200, R"({"ad_inter_enabled": false})");
    // The temporary source lives until the end of this statement, long enough for the fetch, and
    // then only its file remains.
    FetchAndWait(*Start(url));
    const std::string kept = ReadText(dir / std::string(RemoteSettingsSource::kCacheFileName));

    // Not fetched, so HasKey shows just what the kept copy supplied: nothing, as its address
    // differs in the path.
    EXPECT_FALSE(Start(server.Url("/other-config"))->HasKey("ad_inter_enabled"));
    auto none = Start("");
    EXPECT_FALSE(none->HasKey("ad_inter_enabled"));
    FetchAndWait(*none);
    // The single request is the first source's, so fetching through `none` did not reach the
    // route, and the file below is unchanged as well.
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(ReadText(dir / std::string(RemoteSettingsSource::kCacheFileName)), kept);
}

TEST_F(RemoteSettingsSourceTest, ADamagedKeptCopyIsIgnoredAndReplacedByTheNextGoodAnswer) {
    const auto file = dir / std::string(RemoteSettingsSource::kCacheFileName);
    // In order: cut off in the middle, not an object, an address that is not text, and values that
    // are not an object. The last three parse as JSON, so the loader has to check the shape too.
    const std::vector<std::string> damagedCopies = {
        "{\"url\": \"" + url + "\", \"values\": ",
        "[]",
        R"({"url": 1, "values": {}})",
        "{\"url\": \"" + url + "\", \"values\": [1]}",
    };
    for (const std::string& damaged : damagedCopies) {
        SCOPED_TRACE(damaged);
        WriteText(file, damaged);
        LogCapture log;
        auto source = Start(url);
        EXPECT_TRUE(log.Contains("ignored"));
        EXPECT_FALSE(source->HasKey("ad_inter_enabled"));
    }
    Answer(200, R"({"ad_inter_enabled": false})");
    // The last damaged copy is still on disk here; the fetch replaces it, and the fresh source on
    // the next line reads the new file without fetching.
    FetchAndWait(*Start(url));
    EXPECT_FALSE(Start(url)->GetBool("ad_inter_enabled", true));
}

// The kept form is indented, so an answer within the fetch's limit can exceed what the next start
// reads back; serving it now would serve other values at the next start.
TEST_F(RemoteSettingsSourceTest, AnAnswerTooLargeToKeepIsRefusedAndTheKeptCopyStays) {
    const auto file = dir / std::string(RemoteSettingsSource::kCacheFileName);
    const std::string earlier =
        "{\"url\": \"" + url + "\", \"values\": {\"ad_inter_enabled\": false}}";
    // A small valid copy for the same address, which must survive the refusal byte for byte.
    WriteText(file, earlier);
    std::string body = "{";
    // Fills the compact body to three quarters of the file limit. The entries are very short, such
    // as "key0":1, with its 9 characters, so the line break and indent that the kept form adds to
    // each weigh heavily.
    for (int i = 0; body.size() < RemoteSettingsSource::kMaxCacheBytes * 3 / 4; ++i)
        body += "\"key" + std::to_string(i) + "\":1,";
    // Turns the last comma into the closing brace, which keeps the body valid JSON; otherwise it
    // would be refused for its form and not for its size.
    body.back() = '}';
    // Makes sure that a fetch would let this body through, so the limit under test is the one of
    // the kept file.
    ASSERT_LE(body.size(), HttpOptions().maxBodyBytes);
    auto source = Start(url);
    LogCapture log;
    // Hands the answer over directly, with no server or worker involved, so the outcome can be
    // checked at once.
    source->Accept({.status = 200, .reason = "OK", .body = body, .error = {}});
    EXPECT_TRUE(log.Contains("too large to keep"));
    EXPECT_EQ(ReadText(file), earlier);
    const auto next = Start(url);
    // The running source and a freshly started one must agree: both serve the earlier value and
    // none of the refused keys.
    for (const RemoteSettingsSource* served : {source.get(), next.get()}) {
        EXPECT_FALSE(served->HasKey("key0"));
        EXPECT_FALSE(served->GetBool("ad_inter_enabled", true));
    }
    EXPECT_EQ(updates, 0);
}

TEST_F(RemoteSettingsSourceTest, ASourceGoneBeforeItsAnswerIsLeftAlone) {
    Answer(200, R"({"ad_inter_enabled": false})");
    // The source is destroyed at the end of this statement, while its request may still be under
    // way.
    Start(url)->Fetch();
    AsyncSystem& async = engine.Get<AsyncSystem>();
    EXPECT_TRUE(StepUntil(engine, [&] { return async.WorkerCount() == 0; }));
    // One more step gives a late answer its chance to run; it must then neither raise the event
    // nor write the file.
    engine.Step(1 / 60.f);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / std::string(RemoteSettingsSource::kCacheFileName)));
}

}  // namespace
