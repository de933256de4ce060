#pragma once
// A CPU-side RGBA8 picture: sprites, glyph pages and procedural art are drawn
// into one of these; the windowed renderer uploads it to the GPU and uploads
// again when `version` changes. The headless renderer never looks at pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, rows top to bottom
    uint64_t version = 1;         // bump after changing pixels

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
};

}  // namespace engine::render
