// The geolocation service's answer, as a successful exchange hands it over:
// a refused body says why; an accepted one gives exactly its two texts.
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "services/geo/GeolocationManager.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace fuzz {

std::optional<std::string> GeoAnswer(std::string_view input) {
    using Handler = QuillonCommon::Geo::GeolocationManager::GeoDataHandler;
    engine::HttpResponse response;
    response.status = 200;
    response.body = std::string(input);
    std::shared_ptr<const Handler::GeoDataInternal> data;
    try {
        // Only a runtime_error counts as a refusal; an exception of another kind leaves this
        // function uncaught.
        data = Handler::Parse(response);
    } catch (const std::runtime_error& e) {
        if (std::string_view(e.what()).empty()) return "a refused answer gave no reason";
        return std::nullopt;
    }
    if (!data) return "an accepted answer gave no data";
    // The body is parsed again here, apart from the handler, to judge its result; malformed text
    // yields a discarded value, which is not an object.
    const nlohmann::json answer = nlohmann::json::parse(input, nullptr, false);
    if (!answer.is_object()) return "an answer that is not a JSON object was accepted";
    for (const auto& [name, read] :
         {std::pair{"country", data->Country()}, std::pair{"countryCode", data->CountryCode()}}) {
        const auto it = answer.find(name);
        // A null member counts as left out. For {"country": null} absent is true, so Country()
        // must be empty; for {"country": "X"} absent is false, and an empty Country() is reported
        // as read absent.
        const bool absent = it == answer.end() || it->is_null();
        if (absent != !read.has_value())
            return fmt::format("\"{}\" was read as {}", name, read ? "present" : "absent");
        if (read && *read != it->get<std::string>())
            return fmt::format("\"{}\" was read as another text", name);
    }
    return std::nullopt;
}

}  // namespace fuzz
