#pragma once
// Reading a small data file (preferences, cached settings) whole, refusing
// anything that is not a regular file or is larger than expected.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole file, or nullopt with `error` set when it cannot be read, is not
// a regular file or holds more than `maxBytes`. A missing file reads as
// nullopt with an empty error.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, size_t maxBytes,
                                         std::string& error);

}  // namespace engine
