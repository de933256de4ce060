/*
 * Packs pictures into square pages shelf by shelf and hands out sprites that point at their part
 * of a page. Adding a picture checks it, asks Place for a spot that includes the margin, copies
 * the pixels there and stores a Sprite sharing the page's image. Sprites with their own texture
 * skip the packing and go straight into the same name table, so one lookup serves both kinds.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/ImageVersion.h"
#include "engine/ui/Paint.h"
#include "engine/ui/PngFile.h"

namespace engine::ui {
namespace {
constexpr int kMargin = 2;
}

// A page is at least 16 pixels a side, whatever size is asked for.
SpriteAtlas::SpriteAtlas(std::string name, int pageSize)
    : name_(std::move(name)), pageSize_(std::max(pageSize, 16)) {}

// Moves the page's cursor past the spot it returns. The reference points into pages_, so it holds
// only until another page is added.
SpriteAtlas::Page& SpriteAtlas::Place(int w, int h, int& x, int& y) {
    if (w > pageSize_ || h > pageSize_) {
        // Too big to share: a page of its own.
        Page page;
        page.image = std::make_shared<render::Image>(paint::Blank(w, h));
        // The cursor starts at the far corner, and the size check in the loop below passes over
        // such pages.
        page.x = w;
        page.y = h;
        pages_.push_back(std::move(page));
        x = y = 0;
        return pages_.back();
    }
    for (Page& page : pages_) {
        if (page.image->width != pageSize_ || page.image->height != pageSize_) continue;
        // With 1024-pixel pages and the cursor at x 1000, a picture 40 wide moves down by the
        // height of the tallest picture on this shelf and starts again at x 0.
        if (page.x + w > pageSize_) {  // next shelf
            page.y += page.shelf;
            page.x = 0;
            page.shelf = 0;
        }
        if (page.y + h <= pageSize_) {
            x = page.x;
            y = page.y;
            page.x += w;
            page.shelf = std::max(page.shelf, h);
            return page;
        }
    }
    Page page;
    page.image = std::make_shared<render::Image>(paint::Blank(pageSize_, pageSize_));
    page.x = w;
    page.shelf = h;
    pages_.push_back(std::move(page));
    x = y = 0;
    return pages_.back();
}

const Sprite& SpriteAtlas::Add(std::string name, const render::Image& pixels, glm::vec2 pivot,
                               glm::vec4 border, float pixelsPerUnit) {
    if (sprites_.count(name)) throw std::logic_error("Sprite name already in atlas");
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pixels.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
        throw std::invalid_argument("Sprite picture is empty or malformed");
    // A 30 x 20 picture takes up 34 x 24 on the page.
    const int w = pixels.width + 2 * kMargin, h = pixels.height + 2 * kMargin;
    int x = 0, y = 0;
    Page& page = Place(w, h, x, y);
    render::Image& dst = *page.image;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            // For a picture 30 wide, px 0 to 2 read column 0 and px 31 to 33 read column 29.
            const int sx = std::clamp(px - kMargin, 0, pixels.width - 1);
            const int sy = std::clamp(py - kMargin, 0, pixels.height - 1);
            const bool inside = sx == px - kMargin && sy == py - kMargin;
            const uint8_t* s = pixels.At(sx, sy);
            uint8_t* d = dst.At(x + px, y + py);
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            // The margin keeps the edge's colour but no alpha, so filtering at the border fades
            // out without pulling in a foreign colour.
            d[3] = inside ? s[3] : 0;
        }
    MarkChanged(dst);

    Sprite sprite;
    sprite.name = name;
    sprite.texture = page.image;
    sprite.rect = {float(x + kMargin), float(y + kMargin), float(pixels.width),
                   float(pixels.height)};
    sprite.pivot = pivot;
    sprite.border = border;
    sprite.pixelsPerUnit = pixelsPerUnit;
    // References to elements of an unordered_map survive rehashing, so the returned sprite stays
    // valid as more are added.
    return sprites_.emplace(std::move(name), std::move(sprite)).first->second;
}

const Sprite& SpriteAtlas::Add(Sprite sprite) {
    if (sprites_.count(sprite.name)) throw std::logic_error("Sprite name already in atlas");
    if (!sprite) throw std::invalid_argument("Sprite has no texture");
    // The key is copied first because the sprite is moved from in the same call.
    std::string name = sprite.name;
    return sprites_.emplace(std::move(name), std::move(sprite)).first->second;
}

// A missing or empty file gives false, but a name already taken still throws from Add.
bool SpriteAtlas::AddPng(std::string name, const std::string& path, glm::vec4 border,
                         float pixelsPerUnit) {
    std::optional<render::Image> image = LoadPng(path);
    if (!image || image->width <= 0 || image->height <= 0) return false;
    Add(std::move(name), *image, glm::vec2(0.5f), border, pixelsPerUnit);
    return true;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace engine::ui
