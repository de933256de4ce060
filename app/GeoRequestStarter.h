#pragma once
// Sends the run's one geolocation request at start, so the country is known
// by the time a module asks for it; the outcome is logged.
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "services/geo/GeolocationManager.h"

namespace Core::Controllers {

class GeoRequestStarter final : public engine::di::IInitializable {
public:
    using Inject = engine::di::Inject<QuillonCommon::Geo::GeolocationManager&>;
    explicit GeoRequestStarter(QuillonCommon::Geo::GeolocationManager& geolocationManager)
        : geolocationManager_(geolocationManager) {}

    void Initialize() override;

private:
    QuillonCommon::Geo::GeolocationManager& geolocationManager_;
};

}  // namespace Core::Controllers
