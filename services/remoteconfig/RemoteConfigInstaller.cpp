/*
 * Makes the live copy of the authored settings from the already bound remote-settings source and
 * binds that one copy for everything that resolves GameRemoteConfig.
 */
#include "services/remoteconfig/RemoteConfigInstaller.h"

#include "engine/di/Container.h"
#include "engine/platform/RemoteSettingsSource.h"

namespace Integration::Scripts::RemoteConfig {

void RemoteConfigInstaller::InstallBindings(engine::di::Container& container) {
    auto& source = container.Resolve<engine::RemoteSettingsSource>();
    container.Bind<GameRemoteConfig>().FromInstance(
        gameRemoteConfig_->InitAndClone<GameRemoteConfig>(source));
}

}  // namespace Integration::Scripts::RemoteConfig
