/*
 * Starts the location request and logs the country, or the error if it fails; nothing is stored
 * here.
 */
#include "app/GeoRequestStarter.h"

#include <exception>

#include "engine/core/Log.h"

namespace Core::Controllers {

void GeoRequestStarter::Initialize() {
    // The callbacks capture nothing, so they do not need this object when the answer arrives.
    geolocationManager_.GetIpGeoData().RequestGeoDataAsync().Then(
        [](const std::shared_ptr<const QuillonCommon::Geo::IGeoData>& geo) {
            engine::Log::Info("Geolocation: {}", geo->Country().value_or("n/a"));
        },
        [](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                engine::Log::Error("Geolocation failed: {}", e.what());
            }
        });
}

}  // namespace Core::Controllers
