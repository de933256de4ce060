/*
 * Reads the Android API level out of the operating system's description and compares it with a
 * threshold. The public getters share one cached result, while Classify works on whatever text it
 * is given.
 */
#include "services/geo/IsDeviceWeakChecker.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"

namespace QuillonCommon::Device {
namespace {

std::optional<int> AndroidApiLevel(std::string_view text) {
    if (!text.starts_with("Android")) return std::nullopt;
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    // At most three characters after the first dash are taken, then trimmed: "API-29 (" gives "29
    // " and so 29.
    std::string_view digits = text.substr(dash + 1, 3);
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The number must fill the whole piece, so "29a" gives no level rather than 29.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return level;
}

const IsDeviceWeakChecker::Result& Current() {
    // Classified on first use and kept, so the getters log the level once at most.
    static const IsDeviceWeakChecker::Result result =
        IsDeviceWeakChecker::Classify(engine::AppInfo::OperatingSystem());
    return result;
}

}  // namespace

IsDeviceWeakChecker::Result IsDeviceWeakChecker::Classify(std::string_view operatingSystem) {
    const std::optional<int> level = AndroidApiLevel(operatingSystem);
    // With no readable level, Result's defaults stand and nothing is logged.
    if (!level) return {};
    engine::Log::Info("Android API level - {}", *level);
    return {*level, *level < kFirstStrongApiLevel};
}

bool IsDeviceWeakChecker::IsDeviceWeak() {
    return Current().isDeviceWeak;
}

int IsDeviceWeakChecker::androidAPILevel() {
    return Current().androidAPILevel;
}

}  // namespace QuillonCommon::Device
