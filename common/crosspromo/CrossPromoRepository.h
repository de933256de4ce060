#pragma once
// The banners of the run: the configuration fetched from its endpoint (or,
// when the network gives nothing, the last good one from the cache file),
// without the running application's own entry, localised for the player's
// country. One successful fetch serves every later call of the run; after a
// failed one the next call starts again. Main thread only.
//
//   CrossPromoBanners banners = co_await repository.GetCrossPromo();  // throws on failure
//
// Only an answer that reads as a configuration replaces the cache, so one bad
// answer never destroys the last good configuration.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/crosspromo/CrossPromoBanner.h"
#include "common/crosspromo/CrossPromoConfig.h"
#include "common/crosspromo/CrossPromoSettings.h"
#include "engine/async/Task.h"
#include "engine/di/Inject.h"
#include "services/geo/GeolocationManager.h"

namespace QuillonCommon::CrossPromo {

class CrossPromoRepository final {
public:
    static constexpr const char* DEFAULT_SEGMENT_ID = "default";

    using Inject = engine::di::Inject<const CrossPromoSettings&, Geo::GeolocationManager&>;
    CrossPromoRepository(const CrossPromoSettings& settings,
                         Geo::GeolocationManager& geolocationManager);
    ~CrossPromoRepository();
    CrossPromoRepository(const CrossPromoRepository&) = delete;
    CrossPromoRepository& operator=(const CrossPromoRepository&) = delete;

    engine::Task<CrossPromoBanners> GetCrossPromo();

    // "default" for an empty code, otherwise "country_" and the code in lower case.
    static std::string SegmentKey(std::string_view countryCode);
    // One banner per entry, in order, with the segment's content or the
    // default one; throws std::runtime_error for an entry without default content.
    static std::vector<CrossPromoBanner> Segment(const std::vector<Entry>& entries,
                                                 std::string_view countryCode);

private:
    // Shared with a fetch in flight, which may end after the repository is gone.
    struct State {
        CrossPromoSettings settings;
        engine::HttpClient http;
        Geo::GeolocationManager* geolocationManager;
        CrossPromoBanners crossPromoBanners;
    };
    static engine::Task<CrossPromoBanners> Fetch(std::shared_ptr<State> state);
    static engine::Task<std::optional<std::string>> FetchText(std::shared_ptr<State> state);
    static std::optional<std::string> ReadCache(const State& state);
    static void WriteCache(const State& state, std::string_view text);

    std::shared_ptr<State> state_;
};

}  // namespace QuillonCommon::CrossPromo
