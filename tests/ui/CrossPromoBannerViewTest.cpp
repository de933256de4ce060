// The cross-promotion banner on screen, end to end over servers on
// 127.0.0.1: the configuration and a generated video are fetched, the video
// plays in the banner's texture, a tap reports the click and opens the store
// link, a later run without the servers shows the cached banner, and a
// broken video only logs.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/analytics/IAnalytics.h"
#include "common/crosspromo/CrossPromoAnalytics.h"
#include "common/crosspromo/CrossPromoController.h"
#include "common/crosspromo/CrossPromoModel.h"
#include "common/crosspromo/CrossPromoRepository.h"
#include "common/crosspromo/CrossPromoVideoCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "services/geo/GeolocationManager.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/LoopbackPromoServer.h"
#include "ui/crosspromo/CrossPromoBannerLayout.h"

namespace {

using namespace QuillonCommon::CrossPromo;
using UI::CrossPromo::CrossPromoBannerLayout;
using UI::CrossPromo::CrossPromoBannerView;

// Keeps the event names and drops the parameters, so a test can compare the whole list of names,
// order and count included.
class RecordingAnalytics final : public QuillonCommon::Analytics::IAnalytics {
public:
    void Init() override {}
    void Track(std::string_view eventName,
               const Integration::Scripts::Analytics::SharedParameters&) override {
        events.emplace_back(eventName);
    }
    void OnApplicationPause(bool) override {}
    std::vector<std::string> events;
};

class BannerViewTest : public ::testing::Test {
protected:
    // The body runs after every member is built, so the log vector exists before the sink can
    // write to it, although it is declared above previousSink_.
    BannerViewTest() {
        previousSink_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    // The old sink returns before any member is destroyed. The lambda holds this, so a line logged
    // while the engine shuts down would otherwise be written to a log that is already gone.
    ~BannerViewTest() override { engine::Log::SetSink(previousSink_); }

    // One banner with one default content entry, so there is only one thing to pick. The video
    // path becomes a full address on the loopback server, because the banner downloads whatever
    // bannerUrl says.
    std::string Config(const std::string& videoPath) const {
        return R"({"features":{"crosspromo":{"banners":[{"package":"com.a","weight":1,)"
               R"("playStoreUrl":"https://play.example/a","content":[{"segment":"default",)"
               R"("header":"Play A","footer":"Free to play","playButton":"Get it","bannerUrl":")" +
               server.Url(videoPath) + R"("}]}]}}})";
    }
    // A new run: a new repository and geolocation request over the same data folder.
    void NewRun() {
        // The repository was built over *geo, so it goes first and is built again last. The data
        // folder is left alone, which lets a later run find what an earlier one stored.
        repository.reset();
        geo.reset();
        QuillonCommon::Geo::GeolocationSettings geoSettings;
        geoSettings.host = server.Url("");
        geo.emplace(geoSettings);
        settings.host = server.Url("");
        settings.dataFolder = data.path();
        settings.applicationId = "com.vardo.cuptoss";
        repository.emplace(settings, *geo);
    }
    // Starts a run only if there is none yet, so a test that called NewRun itself keeps that run.
    // The banner belongs to the scene under the canvas, and the caller gets only a reference.
    CrossPromoBannerView& NewBanner() {
        if (!repository) NewRun();
        CrossPromoBannerView& view =
            CrossPromoBannerLayout::Build(canvas.rectTransform(), style, "main_screen");
        view.Construct(
            std::make_unique<CrossPromoController>(
                std::make_unique<CrossPromoModel>(*repository, random), reporter, opener),
            settings);
        return view;
    }
    // Waits for work that needs real time as well as frames: each pass steps one sixtieth of a
    // second and then sleeps 1 ms, so 20000 passes give the downloads at least 20 seconds. The
    // condition is tested before every step and once more at the end, so it must be cheap and free
    // of side effects.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            engine.Step(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Asks for the state in the hierarchy, so a container under an inactive parent counts as
    // hidden too.
    static bool Visible(const CrossPromoBannerView& view) {
        return view._container->ActiveInHierarchy();
    }
    bool Logged(std::string_view part) const {
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Members are built in this order: the scene comes from the engine, the canvas from the scene,
    // and the reporter takes the analytics declared just above it.
    engine::Engine engine;
    std::vector<std::string> log;
    testing_support::TempFolder data;
    testing_support::LoopbackPromoServer server;
    CrossPromoSettings settings;
    std::optional<QuillonCommon::Geo::GeolocationManager> geo;
    std::optional<CrossPromoRepository> repository;
    engine::Scene& scene = engine.scenes().CreateScene("Ui");
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "Canvas");
    UI::Style::UiStyle style;
    // A fixed seed keeps the choice of banner the same from run to run.
    engine::Random random{3};
    RecordingAnalytics analytics;
    CrossPromoAnalytics reporter{analytics};
    engine::UrlOpener opener{engine::UrlOpener::Mode::Record};

private:
    engine::Log::Sink previousSink_;
};

TEST_F(BannerViewTest, TheBannerPlaysItsVideoAndATapOpensTheStore) {
    server.SetConfig(Config("/videos/good.mp4"));
    CrossPromoBannerView& view = NewBanner();
    // No frame has been stepped yet, so the banner has to start hidden and appear only once its
    // content is there.
    EXPECT_FALSE(Visible(view));
    ASSERT_TRUE(StepUntil([&] { return Visible(view); }));
    EXPECT_EQ(view._headerCopy->text, "Play A");
    EXPECT_EQ(view._footerCopy->text, "Free to play");
    EXPECT_EQ(view._ctaButtonCopy->text, "Get it");
    EXPECT_EQ(view._videoOutput->sprite.texture, view.texture());
    EXPECT_EQ(view.texture()->width, 512);
    // The cache file is named from the data folder and the video's address. The later run below
    // depends on this file.
    EXPECT_TRUE(std::filesystem::exists(QuillonCommon::CrossPromo::CrossPromoVideoCache::PathFor(
        data.path(), server.Url("/videos/good.mp4"))));
    // Playing: the texture keeps changing.
    const uint64_t shown = view.texture()->version;
    ASSERT_TRUE(StepUntil([&] { return view.texture()->version != shown; }));

    for (const char* target : {CrossPromoBannerLayout::kVideo, CrossPromoBannerLayout::kButton}) {
        SCOPED_TRACE(target);
        // Cleared for each target, so the second tap has to report its own click, and exactly one.
        analytics.events.clear();
        EXPECT_TRUE(engine.Get<engine::ui::UiSystem>().Tap(target));
        engine.Step(1 / 60.f);
        EXPECT_EQ(opener.LastOpenedUrl(), "https://play.example/a");
        EXPECT_EQ(analytics.events, std::vector<std::string>{"cross_promo_click"});
    }

    // The next run has no servers to ask: the cached configuration and video serve.
    const int requests = server.VideoRequests();
    // Only the configuration route fails from here on; the video route would still answer. An
    // unchanged request count therefore shows that the video came from the data folder.
    server.SetConfigStatus(503);
    NewRun();
    CrossPromoBannerView& later = NewBanner();
    ASSERT_TRUE(StepUntil([&] { return Visible(later); }));
    EXPECT_EQ(server.VideoRequests(), requests);
    EXPECT_EQ(later._headerCopy->text, "Play A");
}

TEST_F(BannerViewTest, ABrokenVideoOnlyLogsAndTheBannerStaysHidden) {
    // The first path has no route, so the HTTP library answers 404 and the download itself fails.
    // The other two download normally and fail only when the file is opened.
    const std::pair<const char*, const char*> cases[] = {
        {"/videos/missing.mp4", "CrossPromo banner error: cannot download the video: HTTP 404"},
        {"/videos/truncated.mp4", "CrossPromo banner error: cannot open the video"},
        {"/videos/text.mp4", "CrossPromo banner error: cannot open the video"},
    };
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path);
        // Two cases fail with the same words: forget the first, so the second is written too.
        engine::Log::FlushRepeats();
        // Emptied so that the wait below cannot be satisfied by the previous case's error.
        log.clear();
        server.SetConfig(Config(path));
        NewRun();
        CrossPromoBannerView& view = NewBanner();
        // Waits for the common prefix only. A banner that fails with other words then stops the
        // wait at once, and the next check prints the log instead of running into the time limit.
        ASSERT_TRUE(StepUntil([&] { return Logged("CrossPromo banner error: "); }));
        EXPECT_TRUE(Logged(error)) << testing::PrintToString(log);
        EXPECT_FALSE(
            std::filesystem::exists(CrossPromoVideoCache::PathFor(data.path(), server.Url(path))))
            << "nothing unplayable is kept";
        // Half a second of further frames, in case the banner would still come up after its error.
        for (int i = 0; i < 30; ++i) engine.Step(1 / 60.f);
        EXPECT_FALSE(Visible(view));
        EXPECT_FALSE(engine.Get<engine::ui::UiSystem>().Tap(CrossPromoBannerLayout::kButton));
        EXPECT_TRUE(opener.LastOpenedUrl().empty());
        // Each case removes its own banner, so the tap by name in the next case cannot land on an
        // older button.
        scene.manager().Destroy(view.gameObject());
        engine.Step(1 / 60.f);
    }
}

}  // namespace
