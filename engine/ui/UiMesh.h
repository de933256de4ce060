#pragma once
// The triangles one graphic contributes in a frame, in its object's local
// units (y up, relative to the pivot). UiSystem moves them to the screen and
// appends them to the draw list.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class TextRenderer;

struct UiMeshContext {
    Rect rect;                     // the graphic's rectangle
    float pixelScale = 1.0f;       // screen pixels per UI unit (the canvas scale)
    TextRenderer* text = nullptr;  // glyph rendering for labels
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    const render::Image* image = nullptr;
    std::shared_ptr<const render::Image> keepAlive;  // holds `image` until the frame is drawn
    bool snapToPixels = false;  // moves the whole mesh onto whole pixels (crisp text)

    void Clear() {
        vertices.clear();
        indices.clear();
        image = nullptr;
        keepAlive.reset();
        snapToPixels = false;
    }
    bool Empty() const { return indices.empty(); }
    uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color) {
        vertices.push_back({position, uv, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // A rectangle from its bottom-left to its top-right corner, with the
    // texture coordinates at those same corners.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
        const uint32_t a = AddVertex(min, uvMin, color);
        const uint32_t b = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
        const uint32_t c = AddVertex(max, uvMax, color);
        const uint32_t d = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
};

}  // namespace engine::ui
