#pragma once
// Sprites by name. Pictures added to an atlas are packed into shared pages
// (fewer textures, longer draw batches); sprites that already have their own
// texture can be added as they are. Pages keep a transparent margin around
// each sprite, with its edge pixels repeated, so filtering never bleeds.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name, int pageSize = 1024);

    const std::string& Name() const { return name_; }

    // Copies `pixels` into a page. A name used twice or an empty picture is a
    // programming error and throws.
    const Sprite& Add(std::string name, const render::Image& pixels,
                      glm::vec2 pivot = glm::vec2(0.5f), glm::vec4 border = glm::vec4(0.0f),
                      float pixelsPerUnit = 1.0f);
    const Sprite& Add(Sprite sprite);
    // Loads a PNG file into a page; false (logged) when the file cannot be read.
    bool AddPng(std::string name, const std::string& path, glm::vec4 border = glm::vec4(0.0f),
                float pixelsPerUnit = 1.0f);

    // nullptr when the atlas has no sprite of that name.
    const Sprite* Find(std::string_view name) const;
    size_t Count() const { return sprites_.size(); }
    size_t PageCount() const { return pages_.size(); }

private:
    struct Page {
        std::shared_ptr<render::Image> image;
        int x = 0, y = 0, shelf = 0;  // packing cursor and the current shelf's height
    };
    // A page with room for w x h pixels, and where they go.
    Page& Place(int w, int h, int& x, int& y);

    std::string name_;
    int pageSize_;
    std::vector<Page> pages_;
    std::unordered_map<std::string, Sprite> sprites_;
};

}  // namespace engine::ui
