/*
 * Turns the placements text into a list and answers lookups by searching it in order. Text of the
 * wrong shape is logged and gives an empty list, so no placement matches.
 */
#include "services/remoteconfig/InterPlacements.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Integration::Scripts::RemoteConfig {

InterPlacements InterPlacements::Parse(std::string_view text) {
    InterPlacements placements;
    if (text.empty()) return placements;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the same error path.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    const auto value = parsed.is_object() ? parsed.find("value") : parsed.end();
    // An empty array passes, but one element that is not text rejects the whole list.
    const bool texts = value != parsed.end() && value->is_array() &&
                       std::all_of(value->begin(), value->end(),
                                   [](const nlohmann::json& v) { return v.is_string(); });
    if (!texts) {
        engine::Log::Error(
            "Interstitial placements {:?} are not of the form {{\"value\": [texts]}}; none are "
            "allowed",
            text);
        return placements;
    }
    for (const nlohmann::json& v : *value) placements.value.push_back(v.get<std::string>());
    return placements;
}

bool InterPlacements::HasPlacement(std::string_view placement) const {
    return std::find(value.begin(), value.end(), placement) != value.end();
}

}  // namespace Integration::Scripts::RemoteConfig
