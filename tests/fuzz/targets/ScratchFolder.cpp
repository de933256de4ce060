#include "tests/fuzz/targets/ScratchFolder.h"

#include <string>

#include <unistd.h>

namespace fuzz {
namespace {

// Removed with the process, so a run leaves no folder behind.
struct Scratch {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("cuptoss-fuzz-" + std::to_string(::getpid()));
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::filesystem::path& CleanScratchFolder() {
    static const Scratch scratch;
    std::filesystem::remove_all(scratch.path);
    std::filesystem::create_directories(scratch.path);
    return scratch.path;
}

}  // namespace fuzz
