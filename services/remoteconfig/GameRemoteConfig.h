#pragma once
// The game's remotely overridable settings: the advertising switches and
// limits the ads facade reads and the minimal application version. The
// authored values are a settings asset (Settings/GameRemoteConfig); the
// running copy takes the remote-settings source's values over them.
#include <string>

#include "engine/assets/FieldSet.h"
#include "services/remoteconfig/InterPlacements.h"
#include "services/remoteconfig/RemoteSO.h"

namespace Integration::Scripts::RemoteConfig {

class GameRemoteConfig : public RemoteSO {
public:
    static constexpr const char* kResourcePath = "Settings/GameRemoteConfig";

    int interTimeout = 0;
    int maxIntersPerSession = 0;
    bool interEnabled = true;
    bool rewardedEnabled = true;
    std::string minimalAppVersion;

    const struct InterPlacements& InterPlacements() const { return interPlacements_; }

    static void Fields(engine::FieldSet<GameRemoteConfig>& f) {
        f.Add("interTimeout", &GameRemoteConfig::interTimeout)
            .Add("maxIntersPerSession", &GameRemoteConfig::maxIntersPerSession)
            .Add("interPlacements", &GameRemoteConfig::interPlacements)
            .Add("interEnabled", &GameRemoteConfig::interEnabled)
            .Add("rewardedEnabled", &GameRemoteConfig::rewardedEnabled)
            .Add("minimalAppVersion", &GameRemoteConfig::minimalAppVersion);
    }

protected:
    void DeclareRemoteFields(RemoteFields& fields) override;
    void OnUpdatedCalled() override;

private:
    std::string interPlacements;
    struct InterPlacements interPlacements_;
};

}  // namespace Integration::Scripts::RemoteConfig
