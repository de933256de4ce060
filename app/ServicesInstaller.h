#pragma once
// Project-wide bindings of the services: the analytics SDK stand-ins over the
// data folder, the analytics pipeline with its session record, the
// geolocation manager with its settings (and the run's one request, sent at
// start), the common library's analytics face over the pipeline and its saver. Runs after the save
// container's installer, whose container it registers the session record with.
#include <filesystem>

#include "engine/di/Installer.h"
#include "services/analytics/AnalyticsSdkInstaller.h"
#include "services/geo/GeolocationSettings.h"

namespace Installers {

class ServicesInstaller final : public engine::di::Installer {
public:
    ServicesInstaller(engine::Engine& engine, std::filesystem::path dataFolder,
                      QuillonCommon::Geo::GeolocationSettings geo,
                      Integration::Scripts::Analytics::AnalyticsSdkSettings sdks = {})
        : engine_(engine), dataFolder_(std::move(dataFolder)), geo_(std::move(geo)), sdks_(sdks) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::Engine& engine_;
    std::filesystem::path dataFolder_;
    QuillonCommon::Geo::GeolocationSettings geo_;
    Integration::Scripts::Analytics::AnalyticsSdkSettings sdks_;
};

}  // namespace Installers
