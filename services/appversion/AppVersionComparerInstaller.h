#pragma once
// Project-wide binding of the version check: the service (new, single). The
// store pages' settings it goes with come from SettingsInstaller.
#include "engine/di/Installer.h"

namespace AppVersionComparer {

class AppVersionComparerInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace AppVersionComparer
