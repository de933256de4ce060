#pragma once
// Where the cross-promotion configuration comes from and where the run keeps
// it. The endpoint's host (scheme and host) is authored in
// Settings/CrossPromoSettings; --crosspromo-host replaces it. The data folder
// and the application's identifier are the run's own.
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/assets/FieldSet.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/HttpClient.h"

namespace QuillonCommon::CrossPromo {

struct CrossPromoSettings {
    static constexpr const char* kResourcePath = "Settings/CrossPromoSettings";
    static constexpr const char* kConfigPath = "/applications/28/config";
    // A configuration is a few kilobytes of texts and links; a larger answer is refused.
    static constexpr size_t kMaxConfigBytes = 256 * 1024;
    // A banner video is a short square clip; the player refuses a longer download.
    static constexpr size_t kMaxVideoBytes = 16 * 1024 * 1024;

    std::string host;
    std::filesystem::path dataFolder;
    std::string applicationId = std::string(engine::AppInfo::Identifier());
    engine::HttpOptions http = HttpFor(kMaxConfigBytes);

    static engine::HttpOptions HttpFor(size_t maxBodyBytes) {
        engine::HttpOptions options;
        options.maxBodyBytes = maxBodyBytes;
        return options;
    }

    // The host followed by the configuration's path.
    std::string CONFIG_ENDPOINT() const;
    // The data folder followed by "/cache/crosspromo.cfg".
    std::filesystem::path CACHE_PATH() const;

    static void Fields(engine::FieldSet<CrossPromoSettings>& f) {
        f.Add("host", &CrossPromoSettings::host);
    }
    void Validate(engine::FieldReader& reader) const;
};

}  // namespace QuillonCommon::CrossPromo
