#pragma once
// Where a banner's video is kept in the data folder. The name is a stable
// hash of the video's address, never text from the configuration, so no
// address can name a file outside the cache folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace QuillonCommon::CrossPromo {

class CrossPromoVideoCache {
public:
    // 16 hexadecimal digits (64-bit FNV-1a of the address) and ".video".
    static std::string FileName(std::string_view url);
    // The data folder, "cache/crosspromo-videos", then FileName(url).
    static std::filesystem::path PathFor(const std::filesystem::path& dataFolder,
                                         std::string_view url);
};

}  // namespace QuillonCommon::CrossPromo
