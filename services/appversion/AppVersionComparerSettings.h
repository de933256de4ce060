#pragma once
// The application's store pages on the two mobile platforms, authored in
// Settings/AppVersionComparerSettings. Both are checked to be http or https
// addresses when the file is read.
#include <string>

#include "engine/assets/FieldSet.h"

namespace engine {
class FieldReader;
}

namespace AppVersionComparer {

struct AppVersionComparerSettings {
    static constexpr const char* kResourcePath = "Settings/AppVersionComparerSettings";

    std::string IosStoreUrl;
    std::string AndroidStoreUrl;

    // The store page of the platform the game runs on. This build plays the
    // part of the Android one, as the ads keys do.
    const std::string& GetStoreUrl() const { return AndroidStoreUrl; }

    static void Fields(engine::FieldSet<AppVersionComparerSettings>& f) {
        f.Add("IosStoreUrl", &AppVersionComparerSettings::IosStoreUrl)
            .Add("AndroidStoreUrl", &AppVersionComparerSettings::AndroidStoreUrl);
    }
    void Validate(engine::FieldReader& reader) const;
};

}  // namespace AppVersionComparer
