#include "engine/render/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine::render {
namespace {

void AppendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void AppendChunk(std::string& out, const char* type, const std::string& data) {
    AppendBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    AppendBigEndian(out, static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes,
                                                     static_cast<uInt>(out.size() - start))));
}

// 8-bit RGBA, every row filtered by its difference from the row above and
// deflated at a low level: a frame of the game encodes in a few
// milliseconds, where trying each filter per row at a high level takes tens.
bool EncodePng(const Image& image, std::string& png) {
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> rows((stride + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = rows.data() + (stride + 1) * y;
        const uint8_t* pixels = image.pixels.data() + stride * y;
        if (y == 0) {
            row[0] = 0;  // no filter
            std::copy_n(pixels, stride, row + 1);
            continue;
        }
        row[0] = 2;  // "up"
        const uint8_t* above = pixels - stride;
        for (size_t i = 0; i < stride; ++i) row[1 + i] = static_cast<uint8_t>(pixels[i] - above[i]);
    }
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string deflated(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, rows.data(),
                  static_cast<uLong>(rows.size()), 3) != Z_OK)
        return false;
    deflated.resize(size);

    std::string header;
    AppendBigEndian(header, static_cast<uint32_t>(image.width));
    AppendBigEndian(header, static_cast<uint32_t>(image.height));
    // 8 bits a channel, RGBA, deflate, the standard filters, not interlaced.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    png.assign("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", deflated);
    AppendChunk(png, "IEND", {});
    return true;
}

}  // namespace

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
    if (!EncodePng(image, png)) {
        Log::Error("Cannot write {}: the picture could not be encoded", path);
        return false;
    }
    return AtomicFile::Write(path, png);
}

}  // namespace engine::render
