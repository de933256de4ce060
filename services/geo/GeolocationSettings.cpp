/*
 * Supplies the default host from a macro fixed at compile time.
 */
#include "services/geo/GeolocationSettings.h"

namespace QuillonCommon::Geo {

std::string GeolocationSettings::DefaultHost() {
    return CUPTOSS_GEO_HOST;
}

}  // namespace QuillonCommon::Geo
