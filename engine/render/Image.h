#pragma once
// A CPU-side RGBA8 picture: sprites, glyph pages and procedural art are drawn
// into one of these; the windowed renderer uploads it to the GPU and uploads
// again when `version` changes. The headless renderer never looks at pixels.
#include <atomic>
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
    // Copies and assignments get a fresh id: GPU caches key on (id, version),
    // and a freed image's address may be reused by a new one.
    Image(const Image& o)
        : width(o.width), height(o.height), pixels(o.pixels), version(o.version) {}
    Image(Image&& o) noexcept
        : width(o.width), height(o.height), pixels(std::move(o.pixels)), version(o.version) {}
    Image& operator=(const Image& o) {
        if (this != &o) Assign(o.width, o.height, std::vector<uint8_t>(o.pixels), o.version);
        return *this;
    }
    Image& operator=(Image&& o) noexcept {
        if (this != &o) Assign(o.width, o.height, std::move(o.pixels), o.version);
        return *this;
    }

    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
    // Unique for the life of the process; never shared by two images.
    uint64_t Id() const { return id_; }

  private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    void Assign(int w, int h, std::vector<uint8_t>&& p, uint64_t v) {
        width = w;
        height = h;
        pixels = std::move(p);
        version = v;
        id_ = NextId();
    }
    uint64_t id_ = NextId();
};

}  // namespace engine::render
