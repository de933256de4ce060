#pragma once
// Binds advertising for the whole run: the adapter on a new ad mediation
// stand-in with the two application keys, the availability gate, and the
// facade, made when the container is built so the SDK starts at start-up.
// Needs the focus/pause relay, the remote settings and reachability bound
// before it.
#include "engine/di/Installer.h"
#include "sdk/ads/AdMediation.h"
#include "services/ads/AdsSettings.h"

namespace Integration::Scripts::Ads {

class AdsInstaller final : public engine::di::Installer {
public:
    AdsInstaller(AdsSettings settings, sdk::AdMediationSettings mediation)
        : settings_(std::move(settings)), mediation_(mediation) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    AdsSettings settings_;
    sdk::AdMediationSettings mediation_;
};

}  // namespace Integration::Scripts::Ads
