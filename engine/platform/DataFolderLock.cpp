#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace engine {
namespace {

// The locks this process holds, by the folder's device and inode (so two
// spellings of one folder share an entry), with how many holders each has.
struct HeldLock {
    int fd;
    int holders;
};

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, HeldLock>& Registry() {
    static std::map<std::string, HeldLock> held;
    return held;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        error_ = "cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
        return;
    }
    const std::string key = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    const std::lock_guard guard(RegistryMutex());
    if (auto it = Registry().find(key); it != Registry().end()) {
        ++it->second.holders;
        key_ = key;
        state_ = State::Held;
        return;
    }
    const std::filesystem::path file = folder / kFileName;
    // Not inherited by child processes; a planted link is refused rather than followed.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            state_ = State::InUse;
            return;
        }
        error_ = "cannot lock " + file.string() + ": " + std::strerror(reason);
        return;
    }
    Registry().emplace(key, HeldLock{fd, 1});
    key_ = key;
    state_ = State::Held;
}

DataFolderLock::~DataFolderLock() {
    if (state_ != State::Held) return;
    const std::lock_guard guard(RegistryMutex());
    const auto it = Registry().find(key_);
    if (--it->second.holders > 0) return;
    ::close(it->second.fd);  // releases the flock
    Registry().erase(it);
}

}  // namespace engine
