#pragma once
// Whole-file writes that a crash or a full disk can never leave half done:
// the new contents go to a temporary file beside the target, reach the disk
// (fsync), and only then replace the target by a rename. Readers see either
// the old file or the new one. A process killed mid-write leaves its
// temporary (`<name>.tmp-XXXXXX`) behind; RemoveStaleTemporaries clears them.
#include <filesystem>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Replaces `path` with `contents`. On failure the old file is untouched,
    // the temporary file is removed, the reason is logged and false returned.
    // New files are readable by their owner only (per-user data).
    static bool Write(const std::filesystem::path& path, std::string_view contents);

    // Benchmarks only: measure the work besides the flushes to disk. Writes
    // stay atomic for other processes but no longer survive a power cut.
    static void SetSyncForBenchmarks(bool sync);

    // Removes the temporaries that Write left in `folder` (not in folders
    // below it): regular files named exactly `<name>.tmp-` plus six letters or
    // digits. Only safe while no other process writes there (hold the data
    // folder's lock). Logs and counts what it removed; a missing folder has none.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);
};

}  // namespace engine
