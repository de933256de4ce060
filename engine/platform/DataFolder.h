#pragma once
// The per-user data folder, where preferences, saves and logs of what would
// have been sent live: the --data-dir folder when given, else
// $XDG_DATA_HOME/<app id>, else ~/.local/share/<app id>.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // Picks the folder without touching the disk. `xdgDataHome` and `home` may
    // be null; relative or empty values are ignored, as the XDG rules ask.
    // Empty when there is no override and no home folder.
    static std::filesystem::path Locate(const std::filesystem::path& overrideDir,
                                        std::string_view appId, const char* xdgDataHome,
                                        const char* home);

    // Locates the folder from this process's environment and creates it with
    // its parents when missing. On failure: nullopt, with `error` naming the
    // folder and the reason.
    static std::optional<std::filesystem::path> Prepare(const std::filesystem::path& overrideDir,
                                                        std::string& error);
    static std::optional<std::filesystem::path> Prepare(const std::filesystem::path& overrideDir,
                                                        std::string_view appId,
                                                        const char* xdgDataHome, const char* home,
                                                        std::string& error);
};

}  // namespace engine
