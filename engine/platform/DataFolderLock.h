#pragma once
// Keeps a second instance of the game off a data folder while this one uses
// it, since both would overwrite each other's progress: an advisory lock
// (flock) on `instance.lock` in the folder, held for the lock object's life.
// Within one process the lock is shared, so in-process runs and tests may
// take it for the same folder one after another or at once.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolderLock {
public:
    static constexpr std::string_view kFileName = "instance.lock";
    enum class State {
        Held,    // this process holds the lock
        InUse,   // another process holds it
        Failed,  // the lock file could not be made or locked; `error` says why
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    const std::string& error() const { return error_; }

private:
    State state_ = State::Failed;
    std::string error_;
    std::string key_;
};

}  // namespace engine
