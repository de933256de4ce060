/*
 * Keeps one handler for the run's single request and answers Country and CountryCode from it. The
 * exchange's callbacks write into a State shared with the handler, storing the parsed answer or
 * the failure. Waiters get it through the task source, while the two getters read the stored
 * answer directly.
 */
#include "services/geo/GeolocationManager.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace QuillonCommon::Geo {
namespace {

// Trailing slashes are stripped so that a host ending in "/" does not give "//json/".
std::string UrlOf(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + GeolocationManager::kPath;
}

}  // namespace

GeolocationManager::GeolocationManager(const GeolocationSettings& settings)
    : url_(UrlOf(settings.host)), http_(settings.http) {}

GeolocationManager::~GeolocationManager() = default;

IGeoDataAsyncHandler& GeolocationManager::GetIpGeoData() {
    // The handler is kept even if its request fails, which is why later calls send nothing new.
    if (!_geoData) {
        engine::HttpRequest request;
        request.url = url_;
        _geoData = std::make_unique<GeoDataHandler>(http_, std::move(request));
    }
    return *_geoData;
}

std::optional<std::string> GeolocationManager::Country() const {
    std::optional<std::string> country = _geoData ? _geoData->Country() : std::nullopt;
    return country ? country : kNotAvailable;
}

std::optional<std::string> GeolocationManager::CountryCode() const {
    // The handler's "n/a" is a present text and passes through here. The empty text appears when
    // there is no handler yet or when the parsed answer had no code.
    std::optional<std::string> code = _geoData ? _geoData->CountryCode() : std::nullopt;
    return code ? code : std::string();
}

GeolocationManager::GeoDataHandler::GeoDataHandler(const engine::HttpClient& http,
                                                   engine::HttpRequest request)
    : state_(std::make_shared<State>()) {
    // Both callbacks hold the State rather than the handler, so an answer arriving after the
    // handler is destroyed still has somewhere to go.
    std::shared_ptr<State> state = state_;
    auto fail = [state](std::exception_ptr error) { state->answer.TrySetException(error); };
    http.Send(std::move(request))
        .Then(
            [state](engine::HttpResponse response) {
                // A refused answer ends in the same task source as a failed exchange, so waiters
                // see an exception in both cases.
                try {
                    state->geoData = Parse(response);
                } catch (const std::exception&) {
                    state->answer.TrySetException(std::current_exception());
                    return;
                }
                // geoData is stored before the result is set, so code resumed by the result
                // already finds the country.
                state->answer.TrySetResult(state->geoData);
            },
            fail);
}

engine::Task<std::shared_ptr<const IGeoData>>
GeolocationManager::GeoDataHandler::RequestGeoDataAsync() {
    return Await(state_);
}

// Static and given the pointer by value, so the suspended coroutine owns its share of the State
// and does not depend on the handler.
engine::Task<std::shared_ptr<const IGeoData>> GeolocationManager::GeoDataHandler::Await(
    std::shared_ptr<State> state) {
    if (state->geoData) co_return state->geoData;
    co_return co_await state->answer.GetTask();
}

std::optional<std::string> GeolocationManager::GeoDataHandler::Country() const {
    return state_->geoData ? state_->geoData->Country() : kNotAvailable;
}

std::optional<std::string> GeolocationManager::GeoDataHandler::CountryCode() const {
    return state_->geoData ? state_->geoData->CountryCode() : kNotAvailable;
}

std::shared_ptr<const GeolocationManager::GeoDataHandler::GeoDataInternal>
GeolocationManager::GeoDataHandler::Parse(const engine::HttpResponse& response) {
    // A transport error is reported ahead of the status. Only 200 is accepted, so even a 204 is a
    // failure, and with no reason text it reads "HTTP status 204".
    if (!response.error.empty()) throw std::runtime_error(response.error);
    if (response.status != 200)
        throw std::runtime_error(response.reason.empty()
                                     ? fmt::format("HTTP status {}", response.status)
                                     : response.reason);
    // The false argument turns off parse exceptions; a malformed body gives a discarded value
    // instead, tested next.
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (answer.is_discarded()) throw std::runtime_error("the geolocation answer is not JSON");
    if (!answer.is_object())
        throw std::runtime_error("the geolocation answer is not a JSON object");
    // A missing or null member is merely absent, but another type refuses the whole answer:
    // "country": 5 throws even if the code is good.
    auto text = [&](const char* name) -> std::optional<std::string> {
        const auto it = answer.find(name);
        if (it == answer.end() || it->is_null()) return std::nullopt;
        if (!it->is_string())
            throw std::runtime_error(
                fmt::format("the geolocation answer's \"{}\" is not a text", name));
        return it->get<std::string>();
    };
    auto data = std::make_shared<GeoDataInternal>();
    data->country = text("country");
    data->countryCode = text("countryCode");
    return data;
}

}  // namespace QuillonCommon::Geo
