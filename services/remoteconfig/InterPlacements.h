#pragma once
// The interstitial placements a server allows, read from a JSON text of the
// form {"value": ["end_screen", "restart_screen"]}.
#include <string>
#include <string_view>
#include <vector>

namespace Integration::Scripts::RemoteConfig {

struct InterPlacements {
    std::vector<std::string> value;

    // An empty text, or one not of that form, gives no placements (logged when not empty).
    static InterPlacements Parse(std::string_view text);
    // Exact and case-sensitive.
    bool HasPlacement(std::string_view placement) const;
};

}  // namespace Integration::Scripts::RemoteConfig
