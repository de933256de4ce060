/*
 * Gives a process one temporary folder whose name ends in its process id, and reads and writes
 * whole files in binary mode. The folder object is a function-local static, so the first call
 * makes it and normal exit destroys it.
 */
#include "tests/fuzz/targets/ScratchFolder.h"

#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace fuzz {

ProcessFolder::ProcessFolder(std::string_view prefix)
    : path_(std::filesystem::temp_directory_path() /
            (std::string(prefix) + std::to_string(::getpid()))) {}

ProcessFolder::~ProcessFolder() {
    // The error_code overload reports a failed removal through ec, so no filesystem error is
    // thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

const std::filesystem::path& CleanScratchFolder() {
    static const ProcessFolder scratch("cuptoss-fuzz-");
    std::filesystem::remove_all(scratch.path());
    std::filesystem::create_directories(scratch.path());
    return scratch.path();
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
