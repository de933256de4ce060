/*
 * Chooses the per-user data folder and makes sure it exists. The short Prepare gathers the
 * environment and hands it to the longer one, which asks Locate for a path and then creates it.
 * Locate works from its arguments alone, apart from resolving a relative override against the
 * current directory.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/platform/AppInfo.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool UsableRoot(const char* value) {
    // The null test must come first, since getenv returns null for an unset variable.
    return value && *value && fs::path(value).is_absolute();
}

// HOME can be unset under service managers; the password database still knows.
std::string HomeFromPasswordDatabase() {
    // sysconf gives -1 when the system names no limit; the buffer is then 16384 bytes.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a zero result with found left null, so both are tested. The
    // strings found points to live in buffer, and the return copies the path out before buffer
    // goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return found->pw_dir;
}

}  // namespace

fs::path DataFolder::Locate(const fs::path& overrideDir, std::string_view appId,
                            const char* xdgDataHome, const char* home) {
    if (!overrideDir.empty()) {
        std::error_code ec;
        fs::path absolute = fs::absolute(overrideDir, ec);
        // Normalising is purely textual: "saves/../data" under /tmp becomes /tmp/data, without
        // looking at links. If the current directory cannot be read, the override is used as
        // given.
        return ec ? overrideDir : absolute.lexically_normal();
    }
    if (UsableRoot(xdgDataHome)) return fs::path(xdgDataHome) / appId;
    if (UsableRoot(home)) return fs::path(home) / ".local" / "share" / appId;
    return {};
}

std::optional<fs::path> DataFolder::Prepare(const fs::path& overrideDir, std::string& error) {
    const char* home = std::getenv("HOME");
    // Declared outside the if because home may point into it until the final call returns. If the
    // lookup fails too, it is empty and Locate rejects it.
    std::string fallbackHome;
    if (!UsableRoot(home)) {
        fallbackHome = HomeFromPasswordDatabase();
        home = fallbackHome.c_str();
    }
    return Prepare(overrideDir, AppInfo::Identifier(), std::getenv("XDG_DATA_HOME"), home, error);
}

std::optional<fs::path> DataFolder::Prepare(const fs::path& overrideDir, std::string_view appId,
                                            const char* xdgDataHome, const char* home,
                                            std::string& error) {
    const fs::path folder = Locate(overrideDir, appId, xdgDataHome, home);
    if (folder.empty()) {
        error = "Cannot find a data folder: HOME and XDG_DATA_HOME are unset; pass --data-dir DIR";
        return std::nullopt;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Confirms that what stands at the path is a folder before it is handed to the caller.
    if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        error = "Cannot create the data folder " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    return folder;
}

}  // namespace engine
