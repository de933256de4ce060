// Every file the game rewrites or appends to, written by a child process that
// is killed with SIGKILL at random moments: afterwards the file reads whole
// and holds one of the versions the child wrote (for the append-only outbox:
// every complete line), and the next start leaves no temporary file behind.
// The save files have their own such test beside the save container.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/InterruptedWrites.h"
#include "common/crosspromo/CrossPromoRepository.h"
#include "common/crosspromo/CrossPromoVideoCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RemoteSettingsSource.h"
#include "sdk/analytics/outbox/Outbox.h"
#include "services/geo/GeolocationManager.h"
#include "tests/engine/platform/LoopbackServers.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::LoopbackHttpServer;
using testing_support::LoopbackSocket;
using testing_support::ReadText;
using testing_support::StepUntil;
using testing_support::TempFolder;

namespace {

// Version n of a text: its length goes up and down with n, so a file cut
// short or written over a longer one would show.
std::string Text(int n) {
    return std::string(static_cast<size_t>(n % 300), '*') + std::to_string(n);
}

// Every file below `folder`, as relative paths in order.
std::string AllFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (!e.is_directory()) names.push_back(fs::relative(e.path(), folder).string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

// Forks `rounds` children that run `writeForever` and kills each with SIGKILL
// after a random wait of up to `maxWait`; `afterKill(round)` then checks the
// files as the next start finds them.
void KillWhileWriting(int rounds, std::chrono::microseconds maxWait,
                      const std::function<void()>& writeForever,
                      const std::function<void(int)>& afterKill) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<long> wait(200, maxWait.count());
    for (int round = 0; round < rounds && !::testing::Test::HasFatalFailure(); ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Never back into the test runner, whatever the writer does.
            try {
                writeForever();
            } catch (...) {
            }
            ::_exit(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writing process ended by itself";
        afterKill(round);
    }
}

class CrashSafetyTest : public ::testing::Test {
protected:
    // The next start: what killed writes left behind goes, and the logs it writes stay quiet.
    void NextStart() {
        const engine::LogCapture quiet;
        app::RemoveInterruptedWrites(data.path());
    }

    TempFolder data;
};

TEST_F(CrashSafetyTest, PreferencesHoldTheOldOrTheNewValues) {
    auto saveForever = [this] {
        engine::Preferences preferences(data.path());
        for (int n = preferences.GetInt("n") + 1;; ++n) {
            preferences.SetInt("n", n);
            preferences.SetString("text", Text(n));
            preferences.Save();
        }
    };
    int last = 0;
    KillWhileWriting(80, 20ms, saveForever, [&](int round) {
        NextStart();
        const std::string files = AllFiles(data.path());
        ASSERT_TRUE(files.empty() || files == "prefs.json") << files;
        const engine::LogCapture log;
        engine::Preferences next(data.path());
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().second;
        const int n = next.GetInt("n");
        ASSERT_GE(n, last) << "after kill " << round;
        if (n > 0) {
            ASSERT_EQ(next.GetString("text"), Text(n)) << ReadText(next.FilePath());
        }
        last = n;
    });
    EXPECT_GT(last, 0) << "no save finished between the kills";
}

TEST_F(CrashSafetyTest, TheKeptRemoteSettingsAreTheOldOrTheNewAnswer) {
    auto fetchForever = [this] {
        LoopbackHttpServer server;
        std::atomic<int> answers = 0;
        server.routes().Get("/config", [&](const httplib::Request&, httplib::Response& res) {
            const int n = ++answers;
            res.set_content(nlohmann::json{{"n", n}, {"text", Text(n)}}.dump(), "application/json");
        });
        engine::Engine engine;
        engine::HttpOptions options;
        options.totalTimeout = 5s;
        engine::RemoteSettingsSource source(data.path(), server.Url("/config"),
                                            engine::HttpClient(options));
        for (;;) {
            const int before = source.GetInt("n");
            source.Fetch();
            StepUntil(engine, [&] { return source.GetInt("n") != before; });
        }
    };
    const fs::path kept = data.path() / engine::RemoteSettingsSource::kCacheFileName;
    int written = 0;
    KillWhileWriting(60, 40ms, fetchForever, [&](int round) {
        NextStart();
        const std::string files = AllFiles(data.path());
        ASSERT_TRUE(files.empty() || files == "remote-settings.json") << files;
        if (files.empty()) return;
        const auto json = nlohmann::json::parse(ReadText(kept), nullptr, false);
        ASSERT_TRUE(json.is_object() && json.contains("url") && json["url"].is_string())
            << "after kill " << round << ":\n"
            << ReadText(kept);
        // The next start with the same address serves the kept copy whole.
        engine::RemoteSettingsSource next(data.path(), json["url"].get<std::string>());
        const int n = next.GetInt("n");
        ASSERT_GT(n, 0) << ReadText(kept);
        EXPECT_EQ(next.GetString("text"), Text(n)) << ReadText(kept);
        ++written;
    });
    EXPECT_GT(written, 0) << "no answer was kept between the kills";
}

// One banner whose header is n.
std::string CrossPromoConfig(int n) {
    const nlohmann::json content = {{"segment", "default"},
                                    {"header", std::to_string(n)},
                                    {"footer", Text(n)},
                                    {"playButton", "Go"},
                                    {"bannerUrl", "https://cdn.example/a.mp4"}};
    const nlohmann::json banner = {{"package", "com.a"},
                                   {"weight", 1},
                                   {"playStoreUrl", "https://play.example/a"},
                                   {"content", {content}}};
    return nlohmann::json{{"FEATURES", {{"CrossPromo", {{"banners", {banner}}}}}}}.dump();
}

// The banners a run finds when the configuration's host refuses, so the cache serves them.
std::vector<QuillonCommon::CrossPromo::CrossPromoBanner> CachedBanners(const fs::path& data) {
    using namespace QuillonCommon;
    const engine::LogCapture quiet;  // the refused request
    engine::Engine engine;
    const LoopbackSocket refusing(LoopbackSocket::Kind::Refusing);
    LoopbackHttpServer geoServer;  // gone, its thread joined, before the next fork
    geoServer.routes().Get("/json/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"country":"x","countryCode":""})", "application/json");
    });
    CrossPromo::CrossPromoSettings settings;
    settings.host = refusing.Url("http", "");
    settings.dataFolder = data;
    Geo::GeolocationSettings geoSettings;
    geoSettings.host = geoServer.Url("");
    Geo::GeolocationManager geo(geoSettings);
    CrossPromo::CrossPromoRepository repository(settings, geo);
    auto banners = std::make_shared<std::optional<CrossPromo::CrossPromoBanners>>();
    repository.GetCrossPromo().Then(
        [banners](CrossPromo::CrossPromoBanners b) { *banners = std::move(b); },
        [banners](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "no banners from the cache: " << e.what();
            }
            *banners = CrossPromo::CrossPromoBanners();
        });
    EXPECT_TRUE(StepUntil(engine, [&] { return banners->has_value(); }));
    if (!banners->has_value() || !**banners) return {};
    return ***banners;
}

TEST_F(CrashSafetyTest, TheCrossPromotionCacheIsTheOldOrTheNewConfiguration) {
    auto fetchForever = [this] {
        using namespace QuillonCommon;
        LoopbackHttpServer config, geoServer;
        std::atomic<int> answers = 0;
        config.routes().Get(CrossPromo::CrossPromoSettings::kConfigPath,
                            [&](const httplib::Request&, httplib::Response& res) {
                                res.set_content(CrossPromoConfig(++answers), "application/json");
                            });
        geoServer.routes().Get("/json/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"country":"x","countryCode":""})", "application/json");
        });
        engine::Engine engine;
        for (;;) {
            CrossPromo::CrossPromoSettings settings;
            settings.host = config.Url("");
            settings.dataFolder = data.path();
            settings.http.totalTimeout = 5s;
            Geo::GeolocationSettings geoSettings;
            geoSettings.host = geoServer.Url("");
            Geo::GeolocationManager geo(geoSettings);
            CrossPromo::CrossPromoRepository repository(settings, geo);
            bool done = false;
            repository.GetCrossPromo().Then([&](CrossPromo::CrossPromoBanners) { done = true; },
                                            [&](std::exception_ptr) { done = true; });
            StepUntil(engine, [&] { return done; });
        }
    };
    const fs::path cache = data.path() / "cache" / "crosspromo.cfg";
    // A video download cut short leaves its temporary beside the videos; the next start clears it
    // too.
    const fs::path video = QuillonCommon::CrossPromo::CrossPromoVideoCache::PathFor(
        data.path(), "https://cdn.example/a.mp4");
    fs::create_directories(video.parent_path());
    testing_support::WriteText(video.string() + ".tmp-a1B2c3", "half a video");
    int written = 0;
    KillWhileWriting(60, 40ms, fetchForever, [&](int round) {
        NextStart();
        const std::string files = AllFiles(data.path());
        ASSERT_TRUE(files.empty() || files == "cache/crosspromo.cfg") << files;
        if (files.empty()) return;
        const std::string text = ReadText(cache);
        const auto banners = CachedBanners(data.path());
        ASSERT_EQ(banners.size(), 1u) << "after kill " << round << ":\n" << text;
        EXPECT_EQ(text, CrossPromoConfig(std::stoi(banners[0].Header)));
        ++written;
    });
    EXPECT_GT(written, 0) << "no configuration was cached between the kills";
}

// The outbox's lines that read as JSON, as a reader takes them: a torn line is skipped.
std::vector<int> OutboxNumbers(const fs::path& file) {
    std::vector<int> numbers;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_discarded()) numbers.push_back(json["params"]["n"].get<int>());
    }
    return numbers;
}

TEST_F(CrashSafetyTest, TheOutboxKeepsEveryCompleteLine) {
    const fs::path file = data.path() / "Outbox" / "net.jsonl";
    auto appendForever = [&] {
        engine::Engine engine;
        sdk::OutboxOptions options;
        options.maxFileBytes = 1u << 30;
        sdk::Outbox outbox(engine, data.path(), "net", options);
        // Numbered on from the lines already readable, so a lost line shows as a gap.
        for (int n = static_cast<int>(OutboxNumbers(file).size());;) {
            for (int i = 0; i < 5; ++i, ++n) outbox.Append("event", {{"n", n}, {"text", Text(n)}});
            outbox.Flush();
            std::this_thread::sleep_for(300us);
        }
    };
    KillWhileWriting(60, 10ms, appendForever, [&](int round) {
        NextStart();
        if (!fs::exists(file)) return;
        ASSERT_EQ(AllFiles(data.path()), "Outbox/net.jsonl");
        const std::vector<int> numbers = OutboxNumbers(file);
        for (size_t i = 0; i < numbers.size(); ++i)
            ASSERT_EQ(numbers[i], static_cast<int>(i)) << "after kill " << round;
        // A kill in the middle of a write tears its last line; every third
        // round tears one as such a kill would, for the next writer to meet.
        if (round % 3 == 0 && !numbers.empty())
            fs::resize_file(file, fs::file_size(file) - Text(numbers.back()).size() / 2 - 3);
    });
    EXPECT_GT(OutboxNumbers(file).size(), 0u) << "no line was written between the kills";
}

}  // namespace
