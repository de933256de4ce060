#pragma once
// The one temporary folder of a fuzzing process: targets that need files write
// them here, and each input starts from an empty folder, so millions of runs
// leave nothing behind and never see an earlier input's files.
#include <filesystem>

namespace fuzz {

// Empties the folder (creating it the first time) and returns it.
const std::filesystem::path& CleanScratchFolder();

}  // namespace fuzz
