#pragma once
// Whether the installed application is older than the minimum version the
// remote settings require, which decides whether the Ui scene's start opens
// the app-update window.
//
//   AppVersionComparerService versions(remoteConfig);   // installed: AppInfo::Version()
//   if (versions.ShouldOpenUpdateWindow()) ...;
#include <string>
#include <string_view>

#include "engine/di/Inject.h"
#include "services/remoteconfig/GameRemoteConfig.h"

namespace AppVersionComparer {

class AppVersionComparerService {
public:
    using GameRemoteConfig = Integration::Scripts::RemoteConfig::GameRemoteConfig;
    using Inject = engine::di::Inject<GameRemoteConfig&>;

    explicit AppVersionComparerService(GameRemoteConfig& gameRemoteConfig);
    AppVersionComparerService(GameRemoteConfig& gameRemoteConfig, std::string installedVersion)
        : gameRemoteConfig(gameRemoteConfig), installedVersion(std::move(installedVersion)) {}

    // True exactly when the required minimum is newer than the installed
    // version; std::invalid_argument when either is not a dotted version.
    bool IsUpdateApp() const;
    // IsUpdateApp for the start-up: an invalid version is logged and keeps the window shut.
    bool ShouldOpenUpdateWindow() const;

    static bool IsUpdateApp(std::string_view installed, std::string_view required);

private:
    GameRemoteConfig& gameRemoteConfig;
    std::string installedVersion;
};

}  // namespace AppVersionComparer
