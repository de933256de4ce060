/*
 * Maps a video's address to its cache file by hashing alone, without touching the disk.
 */
#include "common/crosspromo/CrossPromoVideoCache.h"

#include <cstdint>

#include <fmt/format.h>

namespace QuillonCommon::CrossPromo {

std::string CrossPromoVideoCache::FileName(std::string_view url) {
    uint64_t hash = 14695981039346656037ull;
    // The bytes are unsigned because a negative char would sign-extend and alter the hash's upper
    // bits. Overflow wraps modulo 2^64, as FNV-1a expects.
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return fmt::format("{:016x}.video", hash);
}

std::filesystem::path CrossPromoVideoCache::PathFor(const std::filesystem::path& dataFolder,
                                                    std::string_view url) {
    return dataFolder / "cache" / "crosspromo-videos" / FileName(url);
}

}  // namespace QuillonCommon::CrossPromo
