#pragma once
// Project-wide bindings of the host's services that the program made before
// the engine: the preferences store of the data folder.
#include "engine/di/Installer.h"

namespace engine {
class Preferences;
}

namespace Installers {

class PlatformInstaller final : public engine::di::Installer {
public:
    explicit PlatformInstaller(engine::Preferences& preferences) : preferences_(preferences) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::Preferences& preferences_;
};

}  // namespace Installers
