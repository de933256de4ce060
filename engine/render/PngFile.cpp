#include "engine/render/PngFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <stb/stb_image_write.h>

#include "engine/core/Log.h"

namespace engine::render {

bool WritePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("Cannot write {}: the image is empty or malformed", path);
        return false;
    }
    const std::string temporary = path + ".tmp";
    if (!stbi_write_png(temporary.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4)) {
        Log::Error("Cannot write {}", temporary);
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Error("Cannot rename {} to {}: {}", temporary, path, error.message());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine::render
