/*
 * Decodes pictures with stb_image, from a path or from memory, into a render::Image. Both loaders
 * hand stb's buffer to Take, which copies and frees it, or logs the failure and returns nullopt.
 */
#include "engine/ui/PngFile.h"

#include <stb/stb_image.h>

#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/ui/ImageVersion.h"

namespace engine::ui {
namespace {

std::optional<render::Image> Take(stbi_uc* data, int width, int height, const std::string& what) {
    if (!data) {
        Log::Error("Cannot read PNG {}: {}", what, stbi_failure_reason());
        return std::nullopt;
    }
    render::Image image(width, height);
    // The length comes from the image, so the buffer must hold four bytes per pixel; that is why
    // both loaders request 4 channels.
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    stbi_image_free(data);
    MarkChanged(image);
    return image;
}

}  // namespace

std::optional<render::Image> LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    return Take(data, w, h, path);
}

std::optional<render::Image> LoadPngFromMemory(std::span<const uint8_t> bytes) {
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Error("Cannot read PNG from memory: too large");
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    return Take(data, w, h, "from memory");
}

}  // namespace engine::ui
