#pragma once
// What the services start with: the authored network, ads, remote-config,
// store-page, level-reward and cross-promotion settings, with the command line's
// --network, --ads, --remote-config and --crosspromo-host taking their place where given.
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/PlatformInstaller.h"
#include "common/crosspromo/CrossPromoSettings.h"
#include "engine/assets/AssetLibrary.h"
#include "gameplay/levels/LevelReward.h"
#include "sdk/ads/AdMediation.h"
#include "services/ads/AdsSettings.h"
#include "services/appversion/AppVersionComparerSettings.h"
#include "services/remoteconfig/GameRemoteConfig.h"

namespace app {

struct ServiceSettings {
    engine::NetworkMode networkMode = engine::NetworkMode::Auto;
    std::string remoteConfigUrl;
    Integration::Scripts::Ads::AdsSettings ads;
    sdk::AdMediationSettings mediation;
    engine::AssetPtr<Integration::Scripts::RemoteConfig::GameRemoteConfig> gameRemoteConfig;
    engine::AssetPtr<AppVersionComparer::AppVersionComparerSettings> versionComparerSettings;
    QuillonCommon::CrossPromo::CrossPromoSettings crossPromo;  // without the data folder
    engine::AssetPtr<Game::Settings::LevelReward> levelReward;

    // Throws ContentError for a settings file that is missing or does not fit.
    static ServiceSettings Read(engine::AssetLibrary& library, const Options& options);

    Installers::PlatformInstaller::Network Network(const std::filesystem::path& dataFolder) const {
        return {networkMode, remoteConfigUrl, dataFolder};
    }
};

}  // namespace app
