// Rotation, the weighted pick, the view's controller and its analytics, over
// a real repository fetching from a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "common/analytics/ExampleInstaller.h"
#include "common/crosspromo/CrossPromoController.h"
#include "common/crosspromo/CrossPromoExample.h"
#include "common/crosspromo/CrossPromoInstaller.h"
#include "common/crosspromo/CrossPromoModel.h"
#include "common/crosspromo/CrossPromoVideoCache.h"
#include "common/crosspromo/CrossPromoView.h"
#include "engine/di/Container.h"
#include "tests/common/crosspromo/CrossPromoFixture.h"

namespace crosspromo_test {
namespace {

using Integration::Scripts::Analytics::SharedParameters;

// The defaulted comparison covers the name and the parameters, so a whole list of events can be
// checked with one EXPECT_EQ.
struct Tracked {
    std::string name;
    sdk::EventParams parameters;
    bool operator==(const Tracked&) const = default;
};

class RecordingAnalytics final : public QuillonCommon::Analytics::IAnalytics {
public:
    void Init() override {}
    // Reads the entries through the pointer, so this recorder needs non-null parameters from its
    // caller.
    void Track(std::string_view eventName, const SharedParameters& parameters) override {
        events.push_back({std::string(eventName), parameters->Entries()});
    }
    void OnApplicationPause(bool) override {}
    std::vector<Tracked> events;
};

// Stands in for the video view: what the controller asked of it.
class RecordingView final : public CrossPromoView {
public:
    const std::string& Placement() const override { return placement; }
    void Show() override {}
    void Hide() override { ++hides; }
    // Reports the banner as loaded at once, so no test has to wait for a video to download or
    // decode.
    void LoadBanner(const CrossPromoBanner& banner) override {
        loads.push_back(banner.PackageName);
        Loaded(banner);
    }
    std::string placement = "main_screen";
    std::vector<std::string> loads;
    int hides = 0;
};

// The placement must equal RecordingView's default, since the reported event carries the placement
// of the view.
Tracked Event(const char* name, const std::string& app) {
    return {name,
            {{"promo_type", std::string("square")},
             {"recipient_app", app},
             {"placement", std::string("main_screen")}}};
}

std::string ConfigWith(const std::vector<std::pair<std::string, float>>& weights,
                       const std::string& bannerUrl = "https://cdn.example/v.mp4",
                       const std::string& storeUrl = "https://play.example/") {
    std::string entries;
    for (const auto& [package, weight] : weights)
        entries += fmt::format(R"({}{{"package":"{}","weight":{},"playStoreUrl":"{}{}","content":[)"
                               R"({{"segment":"default","header":"{}","bannerUrl":"{}"}}]}})",
                               entries.empty() ? "" : ",", package, weight, storeUrl, package,
                               package, bannerUrl);
    return R"({"features":{"crosspromo":{"banners":[)" + entries + "]}}}";
}

class BannerTest : public CrossPromoFixture {
protected:
    // A view with its own controller and model, as the container makes them.
    RecordingView& NewView() {
        auto& view =
            engine.scenes().PersistentScene().CreateObject("Banner").AddComponent<RecordingView>();
        // The view owns the controller and the controller its model, while the repository, random
        // source, reporter and opener are shared by all views of a test. Nothing more has to be
        // called: the first banner arrives as the engine steps, or at once if the list is known.
        view.Construct(std::make_unique<CrossPromoController>(
            std::make_unique<CrossPromoModel>(Repository(), random), reporter, opener));
        return view;
    }
    // Steps until the view has either been given a banner or been hidden. Both count as an
    // outcome, so callers must check which one they got.
    RecordingView& ShownView() {
        RecordingView& view = NewView();
        EXPECT_TRUE(testing_support::StepUntil(
            engine, [&] { return !view.loads.empty() || view.hides > 0; }));
        return view;
    }

    // A fixed seed makes the picks repeatable from run to run.
    engine::Random random{7};
    RecordingAnalytics analytics;
    CrossPromoAnalytics reporter{analytics};
    // Record mode lets the tests read the requested address back through LastOpenedUrl.
    engine::UrlOpener opener{engine::UrlOpener::Mode::Record};
};

TEST_F(BannerTest, TheNextBannerIsNeverTheOneOnShowUnlessItIsAlone) {
    body = ConfigWith({{"com.a", 1}, {"com.b", 3}, {"com.c", 0.5f}});
    RecordingView& view = ShownView();
    for (int i = 0; i < 30; ++i) view.ShowNextBanner();
    // The first banner plus 30 requests for the next make 31 loads.
    ASSERT_EQ(view.loads.size(), 31u);
    for (size_t i = 1; i < view.loads.size(); ++i) EXPECT_NE(view.loads[i], view.loads[i - 1]) << i;

    body = ConfigWith({{"com.a", 1}});
    // The repository keeps its list for the whole run, so a changed body is seen only after a new
    // one is made.
    NewRun();
    RecordingView& alone = ShownView();
    alone.ShowNextBanner();
    EXPECT_EQ(alone.loads, (std::vector<std::string>{"com.a", "com.a"}));
    EXPECT_EQ(analytics.events.back(), Event("cross_promo_impression", "com.a"));
}

TEST_F(BannerTest, TheWeightedPickFollowsTheWeights) {
    struct Case {
        // Indices into weights, not weights.
        std::vector<float> weights;
        std::vector<int> allowed;  // the picks that may come; empty: none ever
    };
    // Negative weights are never picked, and if all are negative there is no pick. Zero is picked
    // only when nothing weighs more: {0, 0} gives the first entry, while {2, -1, 0} gives index 0
    // because of its 2.
    const Case cases[] = {
        {{0, 0}, {0}}, {{-1, 2}, {1}}, {{2, -1, 0}, {0}}, {{-1, -2}, {}}, {{1, 3}, {0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<CrossPromoBanner> banners;
        for (float w : c.weights) {
            CrossPromoBanner banner;
            banner.Weight = w;
            banners.push_back(banner);
        }
        std::vector<const CrossPromoBanner*> candidates;
        // The pointers are taken after banners is complete; growing the vector later could move
        // its elements and leave them dangling.
        for (const auto& b : banners) candidates.push_back(&b);
        std::vector<int> picks(c.weights.size());
        for (int i = 0; i < 400; ++i) {
            const auto pick = CrossPromoModel::PickWeighted(candidates, random);
            ASSERT_EQ(pick.has_value(), !c.allowed.empty());
            if (pick) ++picks[*pick];
        }
        for (size_t i = 0; i < picks.size(); ++i)
            if (std::find(c.allowed.begin(), c.allowed.end(), int(i)) == c.allowed.end()) {
                EXPECT_EQ(picks[i], 0) << "weight " << c.weights[i];
            }
        // With weights 1 and 3, 400 draws should split near 100 to 300. Asking only for more than
        // double leaves room for chance yet still fails an even split.
        if (c.allowed.size() == 2) {
            EXPECT_GT(picks[1], 2 * picks[0]);  // weight 3 against 1
        }
    }
}

TEST_F(BannerTest, OnlyNegativeWeightsShowNothingAndSaySo) {
    body = ConfigWith({{"com.a", -1}, {"com.b", -2}});
    RecordingView& view = ShownView();
    EXPECT_TRUE(view.loads.empty());
    // The view is hidden once and given no banner, so no impression is reported either.
    EXPECT_EQ(view.hides, 1);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(Logged("negative weight"));
}

TEST_F(BannerTest, ImpressionsAndClicksAreReportedAndTheStorePageOpens) {
    body = ConfigWith({{"com.a", 1}});
    // NewView instead of ShownView, because the first click has to come before the engine has
    // stepped and a banner is there.
    RecordingView& view = NewView();
    view.OnBannerClicked();  // before any banner: nothing
    ASSERT_TRUE(testing_support::StepUntil(engine, [&] { return !view.loads.empty(); }));
    EXPECT_TRUE(opener.LastOpenedUrl().empty());
    view.OnBannerClicked();
    // Exactly two events: the early click left no trace, and the impression comes before the
    // click.
    EXPECT_EQ(analytics.events, (std::vector<Tracked>{Event("cross_promo_impression", "com.a"),
                                                      Event("cross_promo_click", "com.a")}));
    EXPECT_EQ(opener.LastOpenedUrl(), "https://play.example/com.a");
}

TEST_F(BannerTest, AddressesThatAreNotWebAddressesAreNeverFetchedOrOpened) {
    body = ConfigWith({{"com.a", 1}}, "file:///etc/passwd");
    // The video address is checked before the view is asked to load, so a refused one hides the
    // view and counts as no impression.
    RecordingView& video = ShownView();
    EXPECT_TRUE(video.loads.empty());
    EXPECT_EQ(video.hides, 1);
    EXPECT_TRUE(Logged("CrossPromo banner error: the video address of com.a"));
    EXPECT_TRUE(analytics.events.empty());

    body = ConfigWith({{"com.a", 1}}, "https://cdn.example/v.mp4", "javascript:alert(1)//");
    NewRun();
    RecordingView& store = ShownView();
    // The video address is fine here, so the banner shows; the store address is what keeps the
    // click from opening a page.
    store.OnBannerClicked();
    EXPECT_TRUE(opener.LastOpenedUrl().empty());
}

TEST_F(BannerTest, NoConfigurationHidesTheView) {
    status = 404;
    // The data folder is new for each test, so there is no configuration from an earlier run to
    // fall back on.
    RecordingView& view = ShownView();
    EXPECT_TRUE(view.loads.empty());
    EXPECT_EQ(view.hides, 1);
}

TEST_F(BannerTest, ASecondViewGetsTheRunsListWithoutTheNetwork) {
    body = ConfigWith({{"com.a", 1}});
    ShownView();
    RecordingView& second = NewView();  // the list is known: loaded at once
    // Checked without a single Step after NewView, so the list must have come straight from the
    // repository's memory.
    EXPECT_EQ(second.loads, std::vector<std::string>{"com.a"});
    EXPECT_EQ(configRequests, 1);
}

TEST_F(BannerTest, AViewGoneBeforeItsFetchEndsMissesNothing) {
    RecordingView& view = NewView();
    // Destroyed before the first step, so the answer arrives when its view is already gone.
    engine.scenes().Destroy(view.gameObject());
    EXPECT_TRUE(testing_support::StepUntil(engine, [&] { return configRequests == 1; }));
    // The request is counted as the server starts to answer. These extra frames give the reply
    // time to come back and be handled before the check.
    for (int i = 0; i < 50; ++i) engine.Step(1 / 60.f);
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(BannerTest, AModelWithoutItsListOffersNothing) {
    CrossPromoModel model(Repository(), random);
    int none = 0;
    auto token = model.OnNoCrossPromo.Subscribe([&] { ++none; });
    // Asked before any list was fetched, the model raises OnNoCrossPromo within the call, so no
    // engine step is needed.
    model.NextBanner();
    EXPECT_EQ(none, 1);
    EXPECT_FALSE(model.HasBanners());
    model.OnNoCrossPromo.Unsubscribe(token);
}

TEST_F(BannerTest, TheInstallerSharesTheRepositoryAndMakesAControllerPerView) {
    engine::di::Container container;
    QuillonCommon::Geo::GeolocationSettings geoSettings{.host = geo.Url("")};
    container.Bind<QuillonCommon::Geo::GeolocationSettings>().FromInstance(geoSettings);
    container.Bind<engine::UrlOpener>().FromInstance(opener);
    container.Install<QuillonCommon::ExampleInstaller>();
    container.Install<CrossPromoInstaller>(Settings());
    container.Build();
    auto first = container.Resolve<std::unique_ptr<CrossPromoController>>();
    auto second = container.Resolve<std::unique_ptr<CrossPromoController>>();
    // Each controller has a model of its own, so two views rotate independently over the one
    // shared repository.
    EXPECT_NE(&first->model(), &second->model());
    EXPECT_EQ(&container.Resolve<CrossPromoRepository>(),
              &container.Resolve<CrossPromoRepository>());
    EXPECT_EQ(&container.Resolve<CrossPromoAnalytics>(), &container.Resolve<CrossPromoAnalytics>());
}

TEST_F(BannerTest, TheExampleAsksItsViewForTheNextBannerWhileTheViewLives) {
    body = ConfigWith({{"com.a", 1}, {"com.b", 1}});
    RecordingView& view = ShownView();
    auto& example =
        engine.scenes().PersistentScene().CreateObject("Example").AddComponent<CrossPromoExample>();
    example.Configure(view);
    example.OnNextBanner();
    // One load from the view's start and one from the example's request.
    EXPECT_EQ(view.loads.size(), 2u);
    engine.scenes().Destroy(view.gameObject());
    engine.Step(1 / 60.f);
    // The example still has the view it was configured with, but that view is destroyed by now.
    // There is no value to compare: the call only has to return.
    example.OnNextBanner();
}

TEST(CrossPromoVideoCacheTest, AVideosFileIsNamedByAHashOfItsAddress) {
    const std::string a = CrossPromoVideoCache::FileName("https://cdn.example/a.mp4");
    EXPECT_EQ(a, CrossPromoVideoCache::FileName("https://cdn.example/a.mp4"));
    EXPECT_NE(a, CrossPromoVideoCache::FileName("https://cdn.example/b.mp4"));
    // 16 hex digits and the six characters of ".video".
    EXPECT_EQ(a.size(), 16u + 6u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), 16u);
    EXPECT_EQ(CrossPromoVideoCache::FileName(""), "cbf29ce484222325.video");
    const auto path = CrossPromoVideoCache::PathFor("/data", "https://x/../../../etc/passwd");
    // The slashes and dots of the address never reach the path, because the name is made from its
    // hash; the file stays directly in the cache folder.
    EXPECT_EQ(path.parent_path(), std::filesystem::path("/data/cache/crosspromo-videos"));
}

}  // namespace
}  // namespace crosspromo_test
