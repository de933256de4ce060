/*
 * Parses the installed and the required version and compares them as numbers, not as text. The
 * start-up entry wraps that comparison and turns a parse failure into a logged "no update".
 */
#include "services/appversion/AppVersionComparerService.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "services/appversion/DottedVersion.h"

namespace AppVersionComparer {

AppVersionComparerService::AppVersionComparerService(GameRemoteConfig& gameRemoteConfig)
    : AppVersionComparerService(gameRemoteConfig, std::string(engine::AppInfo::Version())) {}

bool AppVersionComparerService::IsUpdateApp(std::string_view installed, std::string_view required) {
    const DottedVersion current = DottedVersion::Parse(installed);
    // The comparison is strict: installed 1.9 with required 1.10 gives true, while equal versions
    // give false.
    return DottedVersion::Parse(required) > current;
}

bool AppVersionComparerService::IsUpdateApp() const {
    // The minimum is read from the settings at each call, so a value loaded later counts.
    return IsUpdateApp(installedVersion, gameRemoteConfig.minimalAppVersion);
}

bool AppVersionComparerService::ShouldOpenUpdateWindow() const {
    try {
        return IsUpdateApp();
    } catch (const std::invalid_argument& e) {
        engine::Log::Error("The version check failed: {}", e.what());
        return false;
    }
}

}  // namespace AppVersionComparer
