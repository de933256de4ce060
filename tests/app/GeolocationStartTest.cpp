// The run's one geolocation request, sent at start to the host --geo-host
// names (here a server of the test's own on 127.0.0.1), answered or not.
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Application.h"
#include "tests/engine/platform/LoopbackServers.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the whole program headless for 600 frames with its own data folder, and returns its exit
// code; what it prints is dropped.
int RunWithGeoHost(const std::string& host, const std::string& dataDir) {
    const std::vector<std::string> args{"--headless", "--frames",   "600", "--data-dir",
                                        dataDir,      "--geo-host", host};
    // The views point into the strings of args, which therefore has to outlive the run.
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    return app::Application::Run(views, out, err);
}

TEST(GeolocationStartTest, EachRunAsksTheGivenHostOnceAndPlaysOnWhateverItAnswers) {
    // Each status gets a new data folder and a new server, so nothing saved by the first run
    // reaches the second and the count starts at zero.
    for (const int status : {200, 503}) {
        testing_support::TempFolder data;
        testing_support::LoopbackHttpServer server;
        // Atomic because the server answers on a thread of its own.
        std::atomic<int> asked = 0;
        server.routes().Get("/json/", [&](const httplib::Request&, httplib::Response& res) {
            ++asked;
            res.status = status;
            res.set_content(R"({"country":"Germany","countryCode":"DE"})", "application/json");
        });
        EXPECT_EQ(RunWithGeoHost(server.Url(""), data.path().string()), 0);
        EXPECT_EQ(asked, 1) << status;
    }
}

TEST(GeolocationStartTest, AHostThatNeverAnswersHoldsNothingUp) {
    testing_support::TempFolder data;
    testing_support::LoopbackSocket silent(testing_support::LoopbackSocket::Kind::Silent);
    EXPECT_EQ(RunWithGeoHost(silent.Url("http", ""), data.path().string()), 0);
    // Zero connections pass too; what matters is that the run ends with code 0 and does not ask
    // twice.
    EXPECT_LE(silent.connections(), 1);
}

}  // namespace
