#pragma once
// An axis-aligned rectangle given by its lower corner and its size. In a
// RectTransform's local space y points up, so `min` is the bottom-left corner.
#include <glm/glm.hpp>

namespace engine::ui {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        const glm::vec2 lo = glm::min(min, Max()), hi = glm::max(min, Max());
        return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
