#pragma once
// Project-wide bindings of the host's services that the program made before
// the engine: the preferences store of the data folder, network reachability
// and the remote-settings source, whose fetch starts when they are bound, and
// the web-address opener (recording unless a person plays in the window).
#include <filesystem>
#include <string>

#include "engine/di/Installer.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"

namespace engine {
class Preferences;
}

namespace Installers {

class PlatformInstaller final : public engine::di::Installer {
public:
    struct Network {
        engine::NetworkMode mode = engine::NetworkMode::Auto;
        // Empty: no remote settings at all, only the authored values.
        std::string remoteConfigUrl;
        // Where the last good remote answer is kept.
        std::filesystem::path dataFolder;
    };

    // Reachability read from the interfaces, no remote settings, addresses recorded.
    explicit PlatformInstaller(engine::Preferences& preferences);
    PlatformInstaller(engine::Preferences& preferences, Network network,
                      engine::UrlOpener::Mode urlOpening = engine::UrlOpener::Mode::Record)
        : preferences_(preferences), network_(std::move(network)), urlOpening_(urlOpening) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::Preferences& preferences_;
    Network network_;
    engine::UrlOpener::Mode urlOpening_;
};

}  // namespace Installers
