/*
 * Builds the banner list in a coroutine that works on the shared State and never on the repository
 * itself, so it can outlive its owner. Fetch takes the text from FetchText or, failing that,
 * ReadCache, parses it, drops the running application's entry, asks for the country and lets
 * Segment choose the texts. The finished list is stored in State, and later calls return it at
 * once.
 */
#include "common/crosspromo/CrossPromoRepository.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFile.h"

namespace QuillonCommon::CrossPromo {
namespace {

// The first match wins if an id is repeated. The pointer refers into contents and is valid only
// while that vector is unchanged.
const Content* FindSegment(const std::vector<Content>& contents, std::string_view segment) {
    const auto it = std::find_if(contents.begin(), contents.end(),
                                 [&](const Content& c) { return c.SegmentId == segment; });
    return it == contents.end() ? nullptr : &*it;
}

// Returning normally also proves that SegmentedContent is present, which Segment relies on when it
// dereferences it.
const Content& DefaultContent(const Entry& entry) {
    const Content* content =
        entry.SegmentedContent
            ? FindSegment(*entry.SegmentedContent, CrossPromoRepository::DEFAULT_SEGMENT_ID)
            : nullptr;
    if (!content)
        throw std::runtime_error(fmt::format(
            "the cross-promotion entry '{}' has no default content", entry.PackageName));
    return *content;
}

// A text worth keeping as the last good configuration: it reads, and every
// entry can be shown.
bool IsUsable(const std::optional<RemoteConfigModel>& model) {
    if (!model) return false;
    const auto& feature = model->Features.CrossPromo;
    // A configuration without the section or without a list is a valid way of offering nothing, so
    // it may replace the cached one.
    if (!feature || !feature->Banners) return true;
    return std::all_of(feature->Banners->begin(), feature->Banners->end(), [](const Entry& e) {
        return e.SegmentedContent &&
               FindSegment(*e.SegmentedContent, CrossPromoRepository::DEFAULT_SEGMENT_ID);
    });
}

}  // namespace

CrossPromoRepository::CrossPromoRepository(const CrossPromoSettings& settings,
                                           Geo::GeolocationManager& geolocationManager)
    : state_(std::make_shared<State>(
          State{settings, engine::HttpClient(settings.http), &geolocationManager, nullptr})) {}

CrossPromoRepository::~CrossPromoRepository() {
    // A fetch still in flight keeps State alive but not the manager. The null tells it, when it
    // resumes, that the manager must no longer be used.
    state_->geolocationManager = nullptr;
}

engine::Task<CrossPromoBanners> CrossPromoRepository::GetCrossPromo() {
    return Fetch(state_);
}

// Only A to Z are lowered, whatever the locale: "DE" gives "country_de". The match with SegmentId
// is exact, so ids in the configuration need the same lower-case form.
std::string CrossPromoRepository::SegmentKey(std::string_view countryCode) {
    if (countryCode.empty()) return DEFAULT_SEGMENT_ID;
    std::string key = "country_";
    for (char c : countryCode) key += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return key;
}

std::vector<CrossPromoBanner> CrossPromoRepository::Segment(const std::vector<Entry>& entries,
                                                            std::string_view countryCode) {
    const std::string segment = SegmentKey(countryCode);
    std::vector<CrossPromoBanner> banners;
    for (const Entry& entry : entries) {
        // Looked up even when the country has its own content, so an incomplete entry fails for
        // every player and not just for some countries.
        const Content& fallback = DefaultContent(entry);
        const Content* content = FindSegment(*entry.SegmentedContent, segment);
        if (!content) content = &fallback;
        banners.push_back({.PackageName = entry.PackageName,
                           .Weight = entry.Weight,
                           .Header = content->Header,
                           .Footer = content->Footer,
                           .PlayButton = content->PlayButton,
                           .StoreUrl = entry.PlayStoreUrl,
                           .BannerUrl = content->BannerUrl});
    }
    return banners;
}

// The state is taken by value: the coroutine frame then owns a share of it across each suspension.
// A failure leaves the stored list null, so the next call tries again.
engine::Task<CrossPromoBanners> CrossPromoRepository::Fetch(std::shared_ptr<State> state) {
    if (state->crossPromoBanners) co_return state->crossPromoBanners;

    // Named first: GCC 12 mishandles owning temporaries inside a co_await expression.
    engine::Task<std::optional<std::string>> fetch = FetchText(state);
    std::optional<std::string> text = co_await std::move(fetch);
    std::string error;
    std::optional<RemoteConfigModel> model;
    // The cache is read only when the network gave no text. An answer that arrived but cannot be
    // parsed gives an empty list for this fetch and leaves the cache file as it was.
    if (!text || text->empty()) {
        text = ReadCache(*state);
        if (text && !text->empty()) model = RemoteConfigModel::Parse(*text, error);
    } else {
        model = RemoteConfigModel::Parse(*text, error);
        // An answer that parses but lacks default content is kept out of the cache, yet this fetch
        // still goes on with it, and Segment throws if such an entry remains after filtering.
        if (IsUsable(model))
            WriteCache(*state, *text);
        else
            engine::Log::Error("CrossPromo answer not cached: it cannot be shown");
    }
    if (text && !text->empty() && !model) engine::Log::Error("CrossPromo config: {}", error);

    // The application's own entry goes before Segment runs, so it needs no default content there.
    // The entries are moved out, and the model is not read again.
    std::vector<Entry> entries;
    if (model && model->Features.CrossPromo && model->Features.CrossPromo->Banners)
        for (Entry& entry : *model->Features.CrossPromo->Banners)
            if (entry.PackageName != state->settings.applicationId)
                entries.push_back(std::move(entry));

    // The repository may have been destroyed while the text was awaited. No suspension lies
    // between this test and the use of the manager, so on the one thread the pointer cannot change
    // in between.
    if (!state->geolocationManager)
        throw std::runtime_error("the cross-promotion repository is gone");
    auto geoRequest = state->geolocationManager->GetIpGeoData().RequestGeoDataAsync();
    const auto geoData = co_await std::move(geoRequest);
    const std::string countryCode = geoData->CountryCode().value_or("");

    // Stored last, once nothing more can fail. The vector is const, so callers can share it
    // without copying.
    state->crossPromoBanners =
        std::make_shared<const std::vector<CrossPromoBanner>>(Segment(entries, countryCode));
    co_return state->crossPromoBanners;
}

// A transport error, a status other than 200 and an empty body all end as nullopt, which sends
// Fetch to the cache; the difference shows only in the log.
engine::Task<std::optional<std::string>> CrossPromoRepository::FetchText(
    std::shared_ptr<State> state) {
    engine::Task<engine::HttpResponse> request = state->http.Get(state->settings.CONFIG_ENDPOINT());
    const engine::HttpResponse response = co_await std::move(request);
    if (!response.error.empty()) {
        engine::Log::Error("CrossPromo request failed: {}", response.error);
        co_return std::nullopt;
    }
    if (response.status == 200 && !response.body.empty()) co_return response.body;
    // HTTP/2 carries no reason phrase, so the numeric status stands in when the phrase is empty.
    const std::string description =
        response.reason.empty() ? fmt::format("{}", response.status) : response.reason;
    engine::Log::Error("JsonString is empty. Http status: {}", description);
    co_return std::nullopt;
}

std::optional<std::string> CrossPromoRepository::ReadCache(const State& state) {
    std::string error;
    std::optional<std::string> text = engine::DataFile::Read(
        state.settings.CACHE_PATH(), CrossPromoSettings::kMaxConfigBytes, error);
    // An unreadable file is logged here and returned as empty text, which Fetch treats like a
    // missing one.
    if (!error.empty()) {
        engine::Log::Error("CrossPromo cache unreadable: {}", error);
        return std::string();
    }
    return text;
}

void CrossPromoRepository::WriteCache(const State& state, std::string_view text) {
    const std::filesystem::path path = state.settings.CACHE_PATH();
    // The error_code overload keeps a folder that cannot be created from throwing: the fetch
    // already has its text and goes on without a cache.
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        engine::Log::Error("CrossPromo cache folder: {}", error.message());
    else
        engine::AtomicFile::Write(path, text);
}

}  // namespace QuillonCommon::CrossPromo
