#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename is only durable once the folder's entry list is on disk too.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string temp = path.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Cannot write {}: no temporary file in {}: {}", path.string(), folder.string(),
                   std::strerror(errno));
        return false;
    }
    auto fail = [&](const char* step, int error) {
        ::unlink(temp.c_str());
        Log::Error("Cannot write {}: {} failed: {}", path.string(), step, std::strerror(error));
        return false;
    };
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail("writing", error);
    }
    if (::close(fd) != 0) return fail("writing", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replacing the old file", errno);
    if (!SyncFolder(folder)) {
        Log::Error("Wrote {} but could not sync its folder: {}", path.string(),
                   std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
