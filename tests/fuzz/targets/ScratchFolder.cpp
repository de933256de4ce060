#include "tests/fuzz/targets/ScratchFolder.h"

#include <fstream>
#include <iterator>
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

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fuzz
