/*
 * Checks both store addresses with one shared lambda, whichever platform the game runs on.
 */
#include "services/appversion/AppVersionComparerSettings.h"

#include "engine/assets/FieldReader.h"
#include "engine/platform/UrlOpener.h"

namespace AppVersionComparer {

void AppVersionComparerSettings::Validate(engine::FieldReader& reader) const {
    const auto check = [&](const char* field, const std::string& url) {
        // Held until this address has been checked, so Fail is called while the reader is still at
        // the named field.
        auto at = reader.Field(field);
        if (!engine::UrlOpener::WebAddress(url))
            reader.Fail("a store page is an http or https address with a host");
    };
    check("IosStoreUrl", IosStoreUrl);
    check("AndroidStoreUrl", AndroidStoreUrl);
}

}  // namespace AppVersionComparer
