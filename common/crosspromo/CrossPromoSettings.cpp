/*
 * Derives the endpoint and the cache file from the settings and checks the one authored field,
 * host.
 */
#include "common/crosspromo/CrossPromoSettings.h"

#include "engine/assets/FieldReader.h"
#include "engine/platform/UrlOpener.h"

namespace QuillonCommon::CrossPromo {

std::string CrossPromoSettings::CONFIG_ENDPOINT() const {
    // kConfigPath begins with a slash, so trailing ones are removed from a copy of the host to
    // avoid doubling it.
    std::string url = host;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + kConfigPath;
}

std::filesystem::path CrossPromoSettings::CACHE_PATH() const {
    return dataFolder / "cache" / "crosspromo.cfg";
}

void CrossPromoSettings::Validate(engine::FieldReader& reader) const {
    if (!engine::UrlOpener::WebAddress(host)) {
        auto at = reader.Field("host");
        reader.Fail("'" + host + "' is not an http:// or https:// address");
    }
}

}  // namespace QuillonCommon::CrossPromo
