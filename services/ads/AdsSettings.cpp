/*
 * Checks the advertising settings as they are read and reports a bad value through the reader
 * against its own field. Both application keys are tested first, then the mode.
 */
#include "services/ads/AdsSettings.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/assets/FieldReader.h"
#include "sdk/ads/AdMode.h"

namespace Integration::Scripts::Ads {

void AdsSettings::Validate(engine::FieldReader& reader) const {
    const auto checkKey = [&](const char* field, const std::string& key) {
        // Exactly eight digits, upper or lower case: seven digits fail, and so does a "0x" prefix,
        // because x is not a hexadecimal digit.
        const bool hex =
            key.size() == 8 && std::all_of(key.begin(), key.end(),
                                           [](unsigned char c) { return std::isxdigit(c) != 0; });
        auto at = reader.Field(field);
        // The key itself stays out of the message.
        if (!hex) reader.Fail("an application key is 8 hexadecimal digits");
    };
    checkKey("ironSourceIosKey", ironSourceIosKey);
    checkKey("ironSourceAndroidKey", ironSourceAndroidKey);
    try {
        // The parsed value is dropped; the call serves to make an unknown mode throw, and its
        // message becomes the field's error.
        sdk::ParseAdMode(mode);
    } catch (const std::invalid_argument& e) {
        auto at = reader.Field("mode");
        reader.Fail(e.what());
    }
}

}  // namespace Integration::Scripts::Ads
