#pragma once
// What the UI toolkit hands the renderer each frame: triangles in screen
// pixels (origin top left, y down), drawn in order after the 3D scene.
// Each batch uses one image (or none for plain colour) and an optional clip
// rectangle (scroll views).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace engine::ui {

struct UiVertex {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;        // 0..1 across the batch's image
    glm::vec4 color;     // straight (not premultiplied) RGBA, 0..1
};

struct UiBatch {
    const render::Image* image = nullptr;  // nullptr: untextured
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    glm::vec4 clipRect{0.0f};  // x, y, width, height in screen pixels
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

}  // namespace engine::ui
