/*
 * Checks RateUrl while the config is read, and reports a failure with the offending text quoted so
 * the author can find it.
 */
#include "common/rateus/RateUsConfig.h"

#include "engine/assets/FieldReader.h"
#include "engine/platform/UrlOpener.h"

namespace QuillonCommon::RateUs {

void RateUsConfig::Validate(engine::FieldReader& reader) const {
    auto at = reader.Field("RateUrl");
    if (!engine::UrlOpener::WebAddress(RateUrl))
        reader.Fail("'" + RateUrl + "' is not an http or https address with a host");
}

}  // namespace QuillonCommon::RateUs
