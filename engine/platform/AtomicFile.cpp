/*
 * Replaces whole files by writing a temporary beside the target, flushing it, renaming it over the
 * target and then flushing the folder, in that order. A separate sweep of a folder deletes
 * temporaries that were never renamed, recognising them by the same mark and suffix length that
 * Write uses to name them. Both flushes depend on one process-wide switch.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
// mkostemp fills in six letters or digits.
constexpr std::string_view kTemporaryPattern = "XXXXXX";

bool syncToDisk = true;

bool IsTemporaryName(std::string_view name) {
    const size_t suffix = kTemporaryMark.size() + kTemporaryPattern.size();
    // The suffix is 5 + 6 = 11 characters, and at least one more must stand before it:
    // "a.tmp-Ab12Cd" passes, while ".tmp-Ab12Cd" alone does not.
    if (name.size() <= suffix) return false;
    const std::string_view tail = name.substr(name.size() - suffix);
    return tail.starts_with(kTemporaryMark) &&
           std::all_of(tail.begin() + kTemporaryMark.size(), tail.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // write may accept fewer bytes than offered, so the loop drops what was taken and goes on
        // with the rest.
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
    if (!syncToDisk) return true;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    // close may change errno, and Write logs it after this returns.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents) {
    // A bare file name has an empty parent path, which cannot be opened as a folder, so "." stands
    // in for it.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string temp = path.string();
    // The temporary shares the target's folder because rename cannot cross file systems.
    temp.append(kTemporaryMark).append(kTemporaryPattern);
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
    if (!WriteAll(fd, contents) || (syncToDisk && ::fsync(fd) != 0)) {
        const int error = errno;
        ::close(fd);
        return fail("writing", error);
    }
    // Some file systems report a failed write only at close, so its result counts before the old
    // file is replaced.
    if (::close(fd) != 0) return fail("writing", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replacing the old file", errno);
    // The rename has already used up the temporary's name, so this branch has nothing to unlink
    // and does not go through fail.
    if (!SyncFolder(folder)) {
        Log::Error("Wrote {} but could not sync its folder: {}", path.string(),
                   std::strerror(errno));
        return false;
    }
    return true;
}

void AtomicFile::SetSyncForBenchmarks(bool sync) {
    syncToDisk = sync;
}

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    // Returning here keeps a missing folder from being logged as an error by the iteration below.
    if (fs::symlink_status(folder, ec).type() == fs::file_type::not_found) return 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so trouble with one entry does not end the whole scan.
        std::error_code entryError;
        // is_regular_file follows links, so links have to be ruled out separately.
        if (!IsTemporaryName(it->path().filename().string()) || it->is_symlink(entryError) ||
            !it->is_regular_file(entryError))
            continue;
        // remove returns false without an error when the entry is already gone; that is neither
        // counted nor logged.
        if (fs::remove(it->path(), entryError)) {
            Log::Info("Removed {}, left behind by an interrupted write", it->path().string());
            ++removed;
        } else if (entryError) {
            Log::Error("Cannot remove the stale temporary file {}: {}", it->path().string(),
                       entryError.message());
        }
    }
    if (ec)
        Log::Error("Cannot look for stale temporary files in {}: {}", folder.string(),
                   ec.message());
    return removed;
}

}  // namespace engine
