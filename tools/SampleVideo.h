#pragma once
// Writes a small MPEG-4 video (mp4) of moving colour bands, so tests, the
// benchmark and the sample promo server have a real video without shipping
// one. Frame i is grey of luma SampleVideo::Shade(i) in its top-left quarter,
// so a reader can tell which frame it is looking at.
#include <filesystem>
#include <string>

namespace Tools {

struct SampleVideoOptions {
    int width = 256;
    int height = 256;
    int frames = 12;
    int framesPerSecond = 24;
};

struct SampleVideo {
    // Empty on success, else why the file could not be written.
    static std::string Write(const std::filesystem::path& file, const SampleVideoOptions& options);
    // The luma (16..235) of frame i's marker quarter.
    static int Shade(int frame) { return 40 + (frame * 16) % 190; }
    // The same as an RGB level once decoded (full range).
    static int MarkerLevel(int frame) { return (Shade(frame) - 16) * 255 / 219; }
};

}  // namespace Tools
