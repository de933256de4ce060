#pragma once
// Reads a WAV file (any format SDL reads) as mono 16-bit samples at a given
// rate, converted by SDL when the file is in another format.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::audio {

// Empty with `error` set when the file cannot be read or converted.
std::optional<std::vector<int16_t>> LoadWavClip(const std::filesystem::path& path, int sampleRate,
                                                std::string& error);

}  // namespace engine::audio
