#pragma once
// A named area of a texture: what an Image draws. The texture is shared, so
// copying a sprite is cheap and the pixels live as long as anything uses them.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace engine::ui {

struct Sprite {
    std::string name;
    std::shared_ptr<const render::Image> texture;
    glm::vec4 rect{0.0f};   // x, y, width, height in texture pixels, from the top left
    glm::vec2 pivot{0.5f};  // 0..1 across the sprite, y up
    glm::vec4 border{
        0.0f};  // left, bottom, right, top in pixels: the fixed edges of sliced drawing
    float pixelsPerUnit = 1.0f;  // texture pixels per UI unit (2 for art drawn at double size)

    explicit operator bool() const { return texture != nullptr; }
    glm::vec2 Size() const { return {rect.z, rect.w}; }
    // The texture coordinate (0..1, v down the texture) of a point given as
    // 0..1 across the sprite with y up.
    glm::vec2 Uv(glm::vec2 normalized) const {
        if (!texture || texture->width <= 0 || texture->height <= 0) return glm::vec2(0.0f);
        const glm::vec2 px(rect.x + rect.z * normalized.x, rect.y + rect.w * (1.0f - normalized.y));
        return px / glm::vec2(texture->width, texture->height);
    }
    // The whole picture as one sprite.
    static Sprite FromImage(std::string name, std::shared_ptr<const render::Image> image) {
        Sprite s;
        s.name = std::move(name);
        if (image) s.rect = {0.0f, 0.0f, float(image->width), float(image->height)};
        s.texture = std::move(image);
        return s;
    }
};

}  // namespace engine::ui
