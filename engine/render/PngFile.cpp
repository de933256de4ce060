#include "engine/render/PngFile.h"

#include <filesystem>
#include <system_error>

#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine::render {

std::string PngTargetProblem(const std::string& path) {
    std::error_code error;
    // Not followed: a link is replaced by the rename, never written through.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return {};
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (std::filesystem::is_symlink(status)) return "it is a symbolic link";
    return "it exists and is not a regular file";
}

bool WritePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("Cannot write {}: the image is empty or malformed", path);
        return false;
    }
    if (const std::string problem = PngTargetProblem(path); !problem.empty()) {
        Log::Error("Cannot write {}: {}", path, problem);
        return false;
    }
    std::string png;
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4)) {
        Log::Error("Cannot write {}: the picture could not be encoded", path);
        return false;
    }
    return AtomicFile::Write(path, png);
}

}  // namespace engine::render
