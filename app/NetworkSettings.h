#pragma once
// How the game reaches the network, authored in Settings/NetworkSettings:
// whether it counts as online ("auto": when an interface other than loopback
// is up; "online"; "offline") and the full address of the remote settings'
// JSON document (empty: authored values only). --network and --remote-config
// override them.
#include <string>

#include "engine/assets/FieldSet.h"

namespace app {

struct NetworkSettings {
    static constexpr const char* kResourcePath = "Settings/NetworkSettings";

    std::string network = "auto";
    std::string remoteConfigUrl;

    static void Fields(engine::FieldSet<NetworkSettings>& f) {
        f.Add("network", &NetworkSettings::network)
            .Add("remoteConfigUrl", &NetworkSettings::remoteConfigUrl);
    }
    void Validate(engine::FieldReader& reader) const;

    // Whether `url` is an http or https address with a host; empty is allowed.
    static bool IsRemoteConfigUrl(std::string_view url);
};

}  // namespace app
