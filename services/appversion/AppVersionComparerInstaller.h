#pragma once
// Project-wide bindings of the version check: the service (new, single) and
// the store pages' settings it comes with.
#include "engine/assets/AssetLibrary.h"
#include "engine/di/Installer.h"
#include "services/appversion/AppVersionComparerSettings.h"

namespace AppVersionComparer {

class AppVersionComparerInstaller final : public engine::di::Installer {
public:
    explicit AppVersionComparerInstaller(engine::AssetPtr<AppVersionComparerSettings> settings)
        : settings_(std::move(settings)) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::AssetPtr<AppVersionComparerSettings> settings_;
};

}  // namespace AppVersionComparer
