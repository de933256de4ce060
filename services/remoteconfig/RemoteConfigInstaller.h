#pragma once
// Binds GameRemoteConfig to one initialised copy of the authored asset, so
// every consumer sees the same live values; the asset itself stays as
// authored. Needs the remote-settings source bound before it.
#include "engine/di/Installer.h"
#include "services/remoteconfig/GameRemoteConfig.h"

namespace Integration::Scripts::RemoteConfig {

class RemoteConfigInstaller final : public engine::di::Installer {
public:
    explicit RemoteConfigInstaller(engine::AssetPtr<GameRemoteConfig> gameRemoteConfig)
        : gameRemoteConfig_(std::move(gameRemoteConfig)) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::AssetPtr<GameRemoteConfig> gameRemoteConfig_;
};

}  // namespace Integration::Scripts::RemoteConfig
