#pragma once
// The cross-promotion module for containers whose screens show a banner,
// with nothing to reach: the configuration host is a loopback port where
// nothing listens and the data folder (its cache) is a fresh one of its own,
// so no banner is ever shown. The library's example installer supplies the
// placeholder analytics and the geolocation manager (asking the same port).
#include <memory>

#include "common/analytics/ExampleInstaller.h"
#include "common/crosspromo/CrossPromoInstaller.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "services/geo/GeolocationSettings.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class OfflineCrossPromoInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override {
        // Bound, so the folder lives as long as the container that caches into it.
        auto folder = std::make_shared<TempFolder>();
        container.Bind<TempFolder>().FromInstance(folder);
        QuillonCommon::CrossPromo::CrossPromoSettings settings;
        settings.host = kRefusedGeoHost;
        settings.dataFolder = folder->path();
        container.Bind<QuillonCommon::Geo::GeolocationSettings>().FromMethod([] {
            auto geo = std::make_unique<QuillonCommon::Geo::GeolocationSettings>();
            geo->host = kRefusedGeoHost;
            return geo;
        });
        container.Install<QuillonCommon::ExampleInstaller>();
        container.Install<QuillonCommon::CrossPromo::CrossPromoInstaller>(settings);
    }
};

}  // namespace testing_support
