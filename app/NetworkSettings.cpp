/*
 * Checks the authored network mode and remote address, and reports a bad value against the field
 * that holds it.
 */
#include "app/NetworkSettings.h"

#include "engine/assets/FieldReader.h"
#include "engine/platform/Reachability.h"

namespace app {

void NetworkSettings::Validate(engine::FieldReader& reader) const {
    if (!engine::Reachability::ParseMode(network)) {
        auto at = reader.Field("network");
        reader.Fail("'" + network + "' is not auto, online or offline");
    }
    if (!IsRemoteConfigUrl(remoteConfigUrl)) {
        auto at = reader.Field("remoteConfigUrl");
        reader.Fail("'" + remoteConfigUrl + "' is not an http:// or https:// address");
    }
}

bool NetworkSettings::IsRemoteConfigUrl(std::string_view url) {
    if (url.empty()) return true;
    for (std::string_view scheme : {"http://", "https://"})
        if (url.starts_with(scheme) && url.size() > scheme.size() &&
            url.find_first_of(" \t\r\n") == std::string_view::npos)
            return true;
    return false;
}

}  // namespace app
