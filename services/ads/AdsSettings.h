#pragma once
// The ad network's installation settings: the two application keys (8
// hexadecimal digits each, never logged) and how the network stand-in
// behaves (an ad mode name, "ok" unless testers choose a fault). Authored in
// Settings/AdsSettings; --ads MODE overrides the mode.
#include <string>

#include "engine/assets/FieldSet.h"

namespace Integration::Scripts::Ads {

struct AdsSettings {
    static constexpr const char* kResourcePath = "Settings/AdsSettings";

    std::string ironSourceIosKey;
    std::string ironSourceAndroidKey;
    std::string mode = "ok";

    static void Fields(engine::FieldSet<AdsSettings>& f) {
        f.Add("ironSourceIosKey", &AdsSettings::ironSourceIosKey)
            .Add("ironSourceAndroidKey", &AdsSettings::ironSourceAndroidKey)
            .Add("mode", &AdsSettings::mode);
    }
    void Validate(engine::FieldReader& reader) const;
};

}  // namespace Integration::Scripts::Ads
