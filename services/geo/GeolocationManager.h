#pragma once
// The country of the device's public address, from an IP-geolocation JSON
// service (GET <host>/json/, answer members "country" and "countryCode").
// The first GetIpGeoData() sends the one request of the run; every call gives
// the same handler, which serves a parsed answer from memory and makes every
// wait after a failure fail the same way (no retry in the run).
//
//   auto geo = co_await manager.GetIpGeoData().RequestGeoDataAsync();  // throws on failure
//   manager.Country();      // "n/a" until an answer with a country is in
//   manager.CountryCode();  // "" before any request, "n/a" while it waits or after a failure
//
// The exchange runs on a worker; the answer is parsed on the main thread,
// where Country and CountryCode are read. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/async/TaskSource.h"
#include "engine/di/Inject.h"
#include "engine/platform/HttpClient.h"
#include "services/geo/GeolocationSettings.h"
#include "services/geo/IGeoData.h"
#include "services/geo/IGeoDataAsyncHandler.h"

namespace QuillonCommon::Geo {

class GeolocationManager final : public IGeoData {
public:
    static constexpr const char* kPath = "/json/";
    static constexpr const char* kNotAvailable = "n/a";

    using Inject = engine::di::Inject<const GeolocationSettings&>;
    explicit GeolocationManager(const GeolocationSettings& settings);
    ~GeolocationManager() override;

    // The service's address: the host setting and "/json/".
    const std::string& IP_GEO_API_URL() const { return url_; }

    IGeoDataAsyncHandler& GetIpGeoData();
    // Never absent: "n/a" stands in.
    std::optional<std::string> Country() const override;
    // Never absent: the empty text stands in.
    std::optional<std::string> CountryCode() const override;

    class GeoDataHandler;

private:
    std::string url_;
    engine::HttpClient http_;
    std::unique_ptr<GeoDataHandler> _geoData;
};

class GeolocationManager::GeoDataHandler final : public IGeoDataAsyncHandler, public IGeoData {
public:
    // The answer's shape: two texts read by exact member name, absent when
    // missing or null; other members are ignored.
    struct GeoDataInternal final : IGeoData {
        std::optional<std::string> country;
        std::optional<std::string> countryCode;
        std::optional<std::string> Country() const override { return country; }
        std::optional<std::string> CountryCode() const override { return countryCode; }
    };

    // Sends the request at once.
    GeoDataHandler(const engine::HttpClient& http, engine::HttpRequest request);

    engine::Task<std::shared_ptr<const IGeoData>> RequestGeoDataAsync() override;
    // "n/a" while no answer has been parsed; afterwards the answer's, maybe absent.
    std::optional<std::string> Country() const override;
    std::optional<std::string> CountryCode() const override;

    // The answer of a finished exchange; std::runtime_error with the reason
    // (no answer, the status description, not the expected JSON) otherwise.
    static std::shared_ptr<const GeoDataInternal> Parse(const engine::HttpResponse& response);

private:
    // Shared with the exchange in flight, which may end after the handler is gone.
    struct State {
        engine::TaskSource<std::shared_ptr<const IGeoData>> answer;
        std::shared_ptr<const IGeoData> geoData;
    };
    static engine::Task<std::shared_ptr<const IGeoData>> Await(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

}  // namespace QuillonCommon::Geo
