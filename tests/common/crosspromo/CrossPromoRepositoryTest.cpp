// The configuration's fetch against servers on 127.0.0.1: segmentation, the
// running application's own entry, the cache and when it is written, the one
// successful fetch of a run and the retry after a failed one.
#include "common/crosspromo/CrossPromoRepository.h"

#include <gtest/gtest.h>

#include "tests/common/crosspromo/CrossPromoFixture.h"

namespace crosspromo_test {
namespace {

using RepositoryTest = CrossPromoFixture;

// The fixture's countryCode is the country a run is given. Each case expects the same two packages
// in the same order, and only the texts and the video of com.a change with the country.
TEST_F(RepositoryTest, BannersAreSegmentedByCountryWithoutTheRunningApp) {
    struct Case {
        std::string countryCode;
        std::string header, footer, playButton, bannerUrl;
    };
    // Lower-case "de" gets the German texts just as "DE" does, so case plays no part in the match.
    // "FR" and an empty code have no content of their own here and fall back to the default texts
    // and video.
    const Case cases[] = {
        {"DE", "Spiel A", "Gratis", "Los", "https://cdn.example/a-de.mp4"},
        {"de", "Spiel A", "Gratis", "Los", "https://cdn.example/a-de.mp4"},
        {"FR", "Play A", "Free", "Go", "https://cdn.example/a.mp4"},
        {"", "Play A", "Free", "Go", "https://cdn.example/a.mp4"},
    };
    for (const Case& c : cases) {
        countryCode = c.countryCode;
        // A successful fetch is kept for the whole run, so without a new one the second case would
        // be answered with the first case's banners.
        NewRun();
        const Fetched fetched = Fetch();
        ASSERT_TRUE(fetched.error.empty()) << fetched.error;
        // This has to be an ASSERT, because the lines below index the first and second banner.
        ASSERT_EQ(Packages(fetched.banners), (std::vector<std::string>{"com.a", "com.b"}));
        const CrossPromoBanner& a = (*fetched.banners)[0];
        EXPECT_EQ(a, (CrossPromoBanner{"com.a", 1, c.header, c.footer, c.playButton,
                                       "https://play.example/a", c.bannerUrl}))
            << c.countryCode;
        EXPECT_EQ((*fetched.banners)[1].Header, "Play B");
        EXPECT_EQ((*fetched.banners)[1].Weight, 3);
    }
}

TEST_F(RepositoryTest, AGoodAnswerReplacesTheCacheWholeAndAtomically) {
    // The old text is no configuration at all. Finding exactly GoodConfig() afterwards shows that
    // the file was replaced, neither merged nor appended to.
    WriteCache("an older configuration");
    ASSERT_TRUE(Fetch().error.empty());
    EXPECT_EQ(CacheText(), GoodConfig());
    // Any second name in the cache folder fails the test, such as a file written first and renamed
    // into place afterwards.
    for (const auto& file : std::filesystem::directory_iterator(CachePath().parent_path()))
        EXPECT_EQ(file.path().filename(), "crosspromo.cfg") << "a temporary was left behind";
}

TEST_F(RepositoryTest, WhenTheNetworkGivesNothingTheCacheServes) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::string logged;
    };
    // The 503 carries a perfectly good body and still counts as an empty answer, so the status
    // decides before the body is looked at. The oversized body is well-formed JSON with 300 * 1024
    // = 307200 characters of padding, so only its length can be what refuses it. It is logged as a
    // failed request and not as an empty string.
    const Case cases[] = {
        {"404", 404, "{}", "JsonString is empty. Http status: Not Found"},
        {"empty 200", 200, "", "JsonString is empty. Http status: OK"},
        {"503", 503, GoodConfig(), "JsonString is empty. Http status: Service Unavailable"},
        {"over the size cap", 200,
         "{\"features\":{\"pad\":\"" + std::string(300 * 1024, 'x') + "\"}}",
         "CrossPromo request failed"},
    };
    for (const Case& c : cases) {
        // Cache, answer and log are all set afresh for each case, so neither a file nor a log line
        // from an earlier case can make a later one pass.
        WriteCache(GoodConfig());
        status = c.status;
        body = c.body;
        log.clear();
        NewRun();
        const Fetched fetched = Fetch();
        EXPECT_EQ(Packages(fetched.banners), (std::vector<std::string>{"com.a", "com.b"}))
            << c.what << ": " << fetched.error;
        EXPECT_TRUE(Logged(c.logged)) << c.what;
        EXPECT_EQ(CacheText(), GoodConfig()) << c.what;
    }
}

TEST_F(RepositoryTest, APeerThatRefusesIsLoggedAndTheCacheServes) {
    testing_support::LoopbackSocket refusing(testing_support::LoopbackSocket::Kind::Refusing);
    WriteCache(GoodConfig());
    NewRun();
    // NewRun() comes before the host is changed, so the repository is built once more to be given
    // the refusing address.
    settings.host = refusing.Url("http", "");
    repository.emplace(settings, Geo());
    EXPECT_EQ(Packages(Fetch().banners), (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_TRUE(Logged("CrossPromo request failed"));
}

TEST_F(RepositoryTest, NoAnswerAndNoCacheGiveNoBanners) {
    // Two different states: nullopt leaves no cache file, while the empty string leaves a file
    // with nothing in it. Both must end in an empty list and not in an error.
    const std::optional<std::string> caches[] = {std::nullopt, ""};
    for (const std::optional<std::string>& cache : caches) {
        // Clears what an earlier step may have cached, so that the nullopt case really starts
        // without a file.
        std::filesystem::remove_all(data.path() / "cache");
        if (cache) WriteCache(*cache);
        status = 404;
        NewRun();
        const Fetched fetched = Fetch();
        ASSERT_TRUE(fetched.error.empty()) << fetched.error;
        // No banners is a list of length zero, not a null pointer. A null would also crash the
        // dereference below.
        ASSERT_NE(fetched.banners, nullptr);
        EXPECT_TRUE(fetched.banners->empty());
    }
}

// An answer that cannot be shown leaves the last good configuration in the
// cache, so it still serves the next run that the network fails.
TEST_F(RepositoryTest, AnUnusableAnswerNeverReplacesTheCache) {
    struct Case {
        const char* what;
        std::string body;
        bool fails;  // the fetch ends in an error rather than in no banners
    };
    // All but the last answer end quietly with no banners. The last one is well-formed and even
    // has content for Germany, but an entry needs default content too, so the fetch reports an
    // error. The "too deep" text is 100 opening and 100 closing brackets: balanced, so only its
    // nesting can be at fault.
    const Case cases[] = {
        {"garbage", "<html>oops</html>", false},
        {"truncated", GoodConfig().substr(0, 120), false},
        {"no features", R"({"crosspromo":{"banners":[]}})", false},
        {"a weight that is text", R"({"features":{"crosspromo":{"banners":[{"weight":"1"}]}}})",
         false},
        {"too deep", std::string(100, '[') + std::string(100, ']'), false},
        {"an entry without default content",
         R"({"features":{"crosspromo":{"banners":[{"package":"com.a","weight":1,
            "content":[{"segment":"country_de","header":"Spiel A"}]}]}}})",
         true},
    };
    for (const Case& c : cases) {
        WriteCache(GoodConfig());
        // With Germany as the country the last case has a matching segment, which shows that the
        // missing default alone causes its error.
        countryCode = "DE";
        status = 200;
        body = c.body;
        NewRun();
        const Fetched fetched = Fetch();
        if (c.fails) {
            EXPECT_NE(fetched.error.find("has no default content"), std::string::npos)
                << c.what << ": " << fetched.error;
        } else {
            EXPECT_TRUE(fetched.error.empty()) << c.what << ": " << fetched.error;
            EXPECT_EQ(Packages(fetched.banners), std::vector<std::string>{}) << c.what;
        }
        EXPECT_EQ(CacheText(), GoodConfig()) << c.what;

        // A further run with a 404 has only the file to live on, which shows the kept cache is
        // usable and not merely unchanged.
        status = 404;
        NewRun();
        EXPECT_EQ(Packages(Fetch().banners), (std::vector<std::string>{"com.a", "com.b"}))
            << c.what;
    }
}

TEST_F(RepositoryTest, OneSuccessfulFetchServesTheRunAndAFailedOneIsRetried) {
    // An entry with an empty content list makes the fetch fail. Each of the two calls sends its
    // own request, so a failure is not remembered for the run.
    body = R"({"features":{"crosspromo":{"banners":[{"package":"com.a","content":[]}]}}})";
    EXPECT_FALSE(Fetch().error.empty());
    EXPECT_FALSE(Fetch().error.empty());
    EXPECT_EQ(configRequests, 2);

    body = GoodConfig();
    const Fetched first = Fetch();
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_EQ(configRequests, 3);
    // From here neither the server nor the file could supply banners, so the second result can
    // only come from memory. The request count stays at 3, and the equality compares the pointers,
    // so the very same list is handed out.
    status = 500;
    std::filesystem::remove_all(data.path() / "cache");
    const Fetched second = Fetch();
    EXPECT_EQ(second.banners, first.banners);
    EXPECT_EQ(configRequests, 3);
}

TEST_F(RepositoryTest, AFailedGeolocationFailsTheFetchAfterCaching) {
    // Only the geolocation fails here. The configuration has already been stored when the error
    // arrives, so the cache is filled although the caller gets no banners.
    geoStatus = 500;
    const Fetched fetched = Fetch();
    EXPECT_EQ(fetched.error, "Internal Server Error");
    EXPECT_EQ(fetched.banners, nullptr);
    EXPECT_EQ(CacheText(), GoodConfig());
}

TEST_F(RepositoryTest, AFetchOutlivingItsRepositoryEndsQuietly) {
    // Both callbacks share ownership of this record, so it outlives whichever of them runs last.
    auto fetched = std::make_shared<Fetched>();
    Repository().GetCrossPromo().Then([fetched](CrossPromoBanners) { fetched->done = true; },
                                      [fetched](std::exception_ptr) { fetched->done = true; });
    // Destroys the repository before the engine is stepped, while its fetch is still under way.
    // Either callback sets done, so the test asks only that the fetch ends, not which way.
    repository.reset();
    EXPECT_TRUE(testing_support::StepUntil(engine, [&] { return fetched->done; }));
    EXPECT_EQ(fetched->banners, nullptr);
}

TEST(CrossPromoSettingsTest, TheEndpointIsTheHostAndTheConfigurationsPath) {
    CrossPromoSettings settings;
    // The host ends in a slash and the endpoint still has just one before "applications", so
    // joining the two must not double it.
    settings.host = "https://promo.example/";
    settings.dataFolder = "/data";
    EXPECT_EQ(settings.CONFIG_ENDPOINT(), "https://promo.example/applications/28/config");
    EXPECT_EQ(settings.CACHE_PATH(), std::filesystem::path("/data/cache/crosspromo.cfg"));
}

}  // namespace
}  // namespace crosspromo_test
