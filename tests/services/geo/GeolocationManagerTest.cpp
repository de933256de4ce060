// The geolocation request against servers the tests start on 127.0.0.1:
// answers of every kind, the failures each ends in, and the one request of a
// run.
#include "services/geo/GeolocationManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Async.h"
#include "tests/engine/platform/LoopbackServers.h"

using QuillonCommon::Geo::GeolocationManager;
using QuillonCommon::Geo::GeolocationSettings;
using QuillonCommon::Geo::IGeoData;
using testing_support::LoopbackHttpServer;
using testing_support::LoopbackSocket;
using testing_support::StepUntil;
using namespace std::chrono_literals;

namespace {

// Where the two callbacks leave the result of one request; done is written after data or error, so
// a reader that sees it set finds the result in place.
struct Outcome {
    bool done = false;
    std::shared_ptr<const IGeoData> data;
    std::string error;
};

class GeolocationManagerTest : public ::testing::Test {
protected:
    // The server answers "/json/" with `status` and `body`, counting the requests.
    void Answer(int status, std::string body) {
        // Replaces any earlier server, so one test can call this repeatedly. A manager that
        // already exists keeps the host it was built with and must be reset to reach the new
        // server.
        server.emplace();
        server->routes().Get("/json/",
                             [this, status, body](const httplib::Request&, httplib::Response& res) {
                                 // Atomic because the handler runs on the server's thread while
                                 // the test steps the engine and later reads the count.
                                 ++requests;
                                 res.status = status;
                                 res.set_content(body, "application/json");
                             });
        host = "http://127.0.0.1:" + std::to_string(server->port());
    }
    GeolocationManager& Manager() {
        // Built on first use, so it takes the host set just before; later changes to host count
        // only after manager.reset().
        if (!manager) {
            GeolocationSettings settings;
            settings.host = host;
            settings.http.totalTimeout = 2s;
            manager.emplace(settings);
        }
        return *manager;
    }
    Outcome Request() {
        // Shared with both callbacks, so one that fires after the wait has given up still writes
        // to living memory.
        auto outcome = std::make_shared<Outcome>();
        Manager().GetIpGeoData().RequestGeoDataAsync().Then(
            [outcome](std::shared_ptr<const IGeoData> data) {
                outcome->data = std::move(data);
                outcome->done = true;
            },
            [outcome](std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    outcome->error = e.what();
                }
                outcome->done = true;
            });
        // The answer arrives while the engine is stepped. If the wait runs out, the test is marked
        // failed and the outcome comes back with done still false.
        EXPECT_TRUE(StepUntil(engine, [&] { return outcome->done; }));
        return *outcome;
    }

    engine::Engine engine;
    std::optional<LoopbackHttpServer> server;
    std::atomic<int> requests = 0;
    std::string host;
    // Declared last and so destroyed first, before the engine whose steps deliver its answers.
    std::optional<GeolocationManager> manager;
};

TEST_F(GeolocationManagerTest, AnAnswerGivesItsCountryAndCode) {
    struct Case {
        std::string body;
        std::string country, code;
    };
    // A missing or null country reads "n/a", while a missing code reads as empty text:
    // {"countryCode":"DE","country":null} gives "n/a" and "DE", and {} gives "n/a" and "".
    const Case cases[] = {
        {R"({"status":"success","country":"Germany","countryCode":"DE","query":"1.2.3.4"})",
         "Germany", "DE"},
        {R"({"country":"Germany"})", "Germany", ""},
        {R"({"countryCode":"DE","country":null})", "n/a", "DE"},
        {R"({})", "n/a", ""},
    };
    for (const Case& c : cases) {
        Answer(200, c.body);
        // Without a fresh manager the first case's answer would be served from memory and the new
        // server would not be asked.
        manager.reset();
        const Outcome outcome = Request();
        EXPECT_TRUE(outcome.error.empty()) << c.body << ": " << outcome.error;
        EXPECT_EQ(Manager().Country(), c.country) << c.body;
        EXPECT_EQ(Manager().CountryCode(), c.code) << c.body;
    }
}

TEST_F(GeolocationManagerTest, EveryFailureLeavesNotAvailableAndNothingBlocked) {
    struct Case {
        int status;
        std::string body;
        std::string error;
    };
    // An empty error means that some message is required but its wording is left open. That is the
    // last row, whose country alone is 100 * 1024 = 102400 characters, so the answer fails despite
    // status 200 and valid JSON.
    const Case cases[] = {
        {503, R"({"country":"Germany"})", "Service Unavailable"},
        {404, "", "Not Found"},
        {200, "<html>not json</html>", "the geolocation answer is not JSON"},
        {200, R"(["Germany","DE"])", "the geolocation answer is not a JSON object"},
        {200, R"({"country":5,"countryCode":"DE"})",
         "the geolocation answer's \"country\" is not a text"},
        {200, R"({"country":"Germany","countryCode":["DE"]})",
         "the geolocation answer's \"countryCode\" is not a text"},
        {200, "{\"country\":\"" + std::string(100 * 1024, 'x') + "\"}", ""},
    };
    for (const Case& c : cases) {
        Answer(c.status, c.body);
        manager.reset();
        const Outcome outcome = Request();
        EXPECT_EQ(outcome.data, nullptr) << c.body.substr(0, 40);
        if (c.error.empty())
            EXPECT_FALSE(outcome.error.empty());
        else
            EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(Manager().Country(), "n/a");
        // A failed request gives "n/a" for the code too, unlike a successful answer without a
        // code, which gives empty text.
        EXPECT_EQ(Manager().CountryCode(), "n/a");
    }
}

TEST_F(GeolocationManagerTest, APeerThatRefusesOrNeverAnswersEndsInAFailure) {
    // The refusing peer fails at connection; the silent one is ended by the manager's two-second
    // total timeout.
    for (auto kind : {LoopbackSocket::Kind::Refusing, LoopbackSocket::Kind::Silent}) {
        LoopbackSocket peer(kind);
        host = "http://127.0.0.1:" + std::to_string(peer.port());
        manager.reset();
        const Outcome outcome = Request();
        EXPECT_FALSE(outcome.error.empty());
        EXPECT_EQ(Manager().Country(), "n/a");
    }
}

TEST_F(GeolocationManagerTest, OneRequestARunServedFromMemoryOrFailingAlike) {
    Answer(200, R"({"country":"Germany","countryCode":"DE"})");
    // These two checks must come before GetIpGeoData is first called: until then the code is
    // empty, and once the handler exists it reads "n/a", even with no request sent.
    EXPECT_EQ(Manager().Country(), "n/a");
    EXPECT_EQ(Manager().CountryCode(), "");
    auto& handler = Manager().GetIpGeoData();
    EXPECT_EQ(&Manager().GetIpGeoData(), &handler);
    EXPECT_EQ(Manager().Country(), "n/a");
    EXPECT_EQ(Manager().CountryCode(), "n/a");
    EXPECT_EQ(Request().data->Country(), "Germany");
    EXPECT_EQ(Request().data->CountryCode(), "DE");
    // Request ran twice above, yet the server counted one, so the second result came from memory.
    EXPECT_EQ(requests, 1);

    Answer(500, "{}");
    manager.reset();
    EXPECT_EQ(Request().error, "Internal Server Error");
    EXPECT_EQ(Request().error, "Internal Server Error");
    // The counter carries over from the first server: 1 + 1 = 2, so the second failure was
    // repeated from memory without asking again.
    EXPECT_EQ(requests, 2);
}

TEST_F(GeolocationManagerTest, TheAddressIsTheHostAndTheServicesPath) {
    GeolocationSettings settings;
    // The host ends in a slash here and has none in the other tests; both forms must give a single
    // slash before "json/".
    settings.host = "https://geo.example/";
    EXPECT_EQ(GeolocationManager(settings).IP_GEO_API_URL(), "https://geo.example/json/");
}

}  // namespace
