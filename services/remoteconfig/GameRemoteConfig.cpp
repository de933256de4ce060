/*
 * Ties each remote key to the field it overwrites, and parses the placements text again after
 * every refresh so that the list never lags behind it.
 */
#include "services/remoteconfig/GameRemoteConfig.h"

namespace Integration::Scripts::RemoteConfig {

void GameRemoteConfig::DeclareRemoteFields(RemoteFields& fields) {
    fields.Add("ad_inter_timeout", interTimeout);
    fields.Add("ad_inters_per_session", maxIntersPerSession);
    fields.Add("ad_inter_placements", interPlacements);
    fields.Add("ad_inter_enabled", interEnabled);
    fields.Add("ad_rewarded_enabled", rewardedEnabled);
    fields.Add("minimal_app_version", minimalAppVersion);
}

// Runs even when the source had no key, so the authored text is parsed too.
void GameRemoteConfig::OnUpdatedCalled() {
    interPlacements_ = RemoteConfig::InterPlacements::Parse(interPlacements);
}

}  // namespace Integration::Scripts::RemoteConfig
