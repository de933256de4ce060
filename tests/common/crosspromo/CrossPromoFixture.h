/*
 * Answers the repository's requests from fields that a test can change: status and body for the
 * configuration, geoStatus and countryCode for the country. Repository makes the repository on
 * first use, and NewRun replaces it to imitate a restart. Fetch asks for the banners and steps the
 * engine until a result or an error has arrived. The cache helpers read and write the file in the
 * data folder directly, so a test can prepare or inspect what one run leaves to the next.
 */
#pragma once
// A cross-promotion setting on 127.0.0.1: a configuration server and a
// geolocation server the test answers itself, a fresh data folder, a
// repository over them and the log lines written meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/crosspromo/CrossPromoRepository.h"
#include "engine/core/Log.h"
#include "tests/engine/platform/LoopbackServers.h"
#include "tests/support/TempFolder.h"

namespace crosspromo_test {

using namespace QuillonCommon::CrossPromo;
using namespace std::chrono_literals;

// Also the package of the third entry in GoodConfig, which makes that entry the running
// application's own.
inline const std::string kOwnApp = "com.vardo.cuptoss";

// Entries for A (weight 1), B (weight 3) and the running application, with
// keys in mixed letter case; A has German content.
inline std::string GoodConfig() {
    return R"({"FEATURES":{"CrossPromo":{"banners":[
      {"package":"com.a","Weight":1,"playStoreUrl":"https://play.example/a",
       "appStoreUrl":"https://apps.example/a","content":[
        {"segment":"default","header":"Play A","footer":"Free","playButton":"Go",
         "bannerUrl":"https://cdn.example/a.mp4"},
        {"SEGMENT":"country_de","Header":"Spiel A","footer":"Gratis","PlayButton":"Los",
         "bannerURL":"https://cdn.example/a-de.mp4"}]},
      {"Package":"com.b","weight":3,"playStoreUrl":"https://play.example/b","content":[
        {"segment":"default","header":"Play B","footer":"New","playButton":"Try",
         "bannerUrl":"https://cdn.example/b.mp4"}]},
      {"package":"com.vardo.cuptoss","weight":5,"playStoreUrl":"https://play.example/self",
       "content":[{"segment":"default","header":"Us","bannerUrl":"https://cdn.example/us.mp4"}]}
    ]}}})";
}

// done is set on success and on failure alike; error tells which of the two it was.
struct Fetched {
    bool done = false;
    CrossPromoBanners banners;
    std::string error;
};

class CrossPromoFixture : public ::testing::Test {
protected:
    CrossPromoFixture() {
        previousSink_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        // The handlers run on the server's threads, which is why the status and the counter are
        // atomic. body and countryCode are plain strings, so change them only while no request is
        // under way.
        config.routes().Get(CrossPromoSettings::kConfigPath,
                            [this](const httplib::Request&, httplib::Response& res) {
                                ++configRequests;
                                res.status = status;
                                res.set_content(body, "application/json");
                            });
        geo.routes().Get("/json/", [this](const httplib::Request&, httplib::Response& res) {
            res.status = geoStatus;
            res.set_content(R"({"country":"x","countryCode":")" + countryCode + "\"}",
                            "application/json");
        });
    }
    // The sink captures this, so it must be removed before the fixture goes. The destructor's body
    // runs ahead of the members' destruction, so lines they log while being destroyed go to the
    // previous sink.
    ~CrossPromoFixture() override { engine::Log::SetSink(previousSink_); }

    CrossPromoSettings Settings() const {
        CrossPromoSettings settings;
        settings.host = config.Url("");
        settings.dataFolder = data.path();
        settings.applicationId = kOwnApp;
        // Keeps a request that gets no answer from holding up a test for long.
        settings.http.totalTimeout = 2s;
        return settings;
    }
    // Made on first use and kept until NewRun drops it, so everything in a run shares one manager.
    QuillonCommon::Geo::GeolocationManager& Geo() {
        if (!geoManager) {
            QuillonCommon::Geo::GeolocationSettings settings;
            settings.host = geo.Url("");
            geoManager.emplace(settings);
        }
        return *geoManager;
    }
    // A new run: a new repository (and geolocation request) over the same data folder.
    CrossPromoRepository& NewRun() {
        // The repository goes first because it was built on the manager that is dropped next. The
        // settings are then taken afresh and kept in a member, so they last as long as the
        // repository made from them.
        repository.reset();
        geoManager.reset();
        settings = Settings();
        repository.emplace(settings, Geo());
        return *repository;
    }
    // The first call starts a run by itself; a test needs NewRun only to start another.
    CrossPromoRepository& Repository() { return repository ? *repository : NewRun(); }

    Fetched Fetch() {
        // Shared with both callbacks, so a reply that comes after StepUntil has given up still
        // writes to live memory and not to a finished stack frame.
        auto fetched = std::make_shared<Fetched>();
        Repository().GetCrossPromo().Then(
            [fetched](CrossPromoBanners banners) {
                fetched->banners = std::move(banners);
                fetched->done = true;
            },
            [fetched](std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    fetched->error = e.what();
                }
                fetched->done = true;
            });
        EXPECT_TRUE(testing_support::StepUntil(engine, [&] { return fetched->done; }));
        return *fetched;
    }

    std::filesystem::path CachePath() const { return data.path() / "cache" / "crosspromo.cfg"; }
    std::optional<std::string> CacheText() const {
        // An absent file gives nullopt, which keeps it apart from a file that exists but is empty.
        if (!std::filesystem::exists(CachePath())) return std::nullopt;
        std::ifstream in(CachePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteCache(const std::string& text) const {
        // The cache folder does not exist yet in a fresh data folder, and writing a file does not
        // create it.
        std::filesystem::create_directories(CachePath().parent_path());
        testing_support::WriteText(CachePath(), text);
    }
    bool Logged(std::string_view part) const {
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    engine::Engine engine;
    std::vector<std::string> log;
    testing_support::TempFolder data;
    testing_support::LoopbackHttpServer config;
    testing_support::LoopbackHttpServer geo;
    std::atomic<int> status = 200;
    std::string body = GoodConfig();
    std::atomic<int> geoStatus = 200;
    std::string countryCode;
    std::atomic<int> configRequests = 0;
    CrossPromoSettings settings;
    std::optional<QuillonCommon::Geo::GeolocationManager> geoManager;
    // Members are destroyed in reverse order, so the repository goes before the geolocation
    // manager, the settings, the servers and the engine. Keep it declared after them.
    std::optional<CrossPromoRepository> repository;

private:
    engine::Log::Sink previousSink_;
};

// A null list gives an empty result, so tests can compare it without a check of their own. The
// order of the banners is kept.
inline std::vector<std::string> Packages(const CrossPromoBanners& banners) {
    std::vector<std::string> packages;
    if (banners)
        for (const CrossPromoBanner& b : *banners) packages.push_back(b.PackageName);
    return packages;
}

}  // namespace crosspromo_test
