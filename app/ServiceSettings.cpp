#include "app/ServiceSettings.h"

#include "app/NetworkSettings.h"

#include <string_view>

namespace app {

ServiceSettings ServiceSettings::Read(engine::AssetLibrary& library, const Options& options) {
    using Integration::Scripts::Ads::AdsSettings;
    using Integration::Scripts::RemoteConfig::GameRemoteConfig;
    ServiceSettings settings;
    const auto network = library.Load<NetworkSettings>(NetworkSettings::kResourcePath);
    // Both were checked when the file was read.
    settings.networkMode =
        options.network.value_or(*engine::Reachability::ParseMode(network->network));
    settings.remoteConfigUrl = options.remoteConfig.value_or(network->remoteConfigUrl);
    settings.ads = *library.Load<AdsSettings>(AdsSettings::kResourcePath);
    settings.mediation.mode = options.ads.value_or(sdk::ParseAdMode(settings.ads.mode));
    settings.gameRemoteConfig = library.Load<GameRemoteConfig>(GameRemoteConfig::kResourcePath);
    settings.versionComparerSettings = library.Load<AppVersionComparer::AppVersionComparerSettings>(
        AppVersionComparer::AppVersionComparerSettings::kResourcePath);
    using QuillonCommon::CrossPromo::CrossPromoSettings;
    settings.crossPromo = *library.Load<CrossPromoSettings>(CrossPromoSettings::kResourcePath);
    // A test build points the banners at a closed loopback port, so no run of the suite leaves
    // the machine; the flag still wins.
    if (std::string_view(CUPTOSS_CROSSPROMO_HOST).size() > 0)
        settings.crossPromo.host = CUPTOSS_CROSSPROMO_HOST;
    if (!options.crossPromoHost.empty()) settings.crossPromo.host = options.crossPromoHost;
    settings.levelReward =
        library.Load<Game::Settings::LevelReward>(Game::Settings::LevelReward::kResourcePath);
    return settings;
}

}  // namespace app
