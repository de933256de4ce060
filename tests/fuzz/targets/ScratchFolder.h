#pragma once
// The one temporary folder of a fuzzing process: targets that need files write
// them here, and each input starts from an empty folder, so millions of runs
// leave nothing behind and never see an earlier input's files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// A folder under the temporary directory named for this process, removed with
// it, so a run leaves no folder behind and parallel runs never share one.
class ProcessFolder {
public:
    explicit ProcessFolder(std::string_view prefix);
    ~ProcessFolder();
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Empties the folder (creating it the first time) and returns it.
const std::filesystem::path& CleanScratchFolder();

// Byte for byte; a file that cannot be opened reads as nothing.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace fuzz
