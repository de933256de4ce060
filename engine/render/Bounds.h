#pragma once
// An axis-aligned box, for culling, sorting and fitting the shadow map.
#include <glm/glm.hpp>

namespace engine::render {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& b) {
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }
    // The box around this one after `m` (any affine matrix).
    Bounds Transformed(const glm::mat4& m) const {
        const glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.0f));
        const glm::vec3 e = Extents();
        const glm::mat3 a(glm::abs(glm::vec3(m[0])), glm::abs(glm::vec3(m[1])),
                          glm::abs(glm::vec3(m[2])));
        const glm::vec3 r = a * e;
        return Bounds{c - r, c + r};
    }
};

}  // namespace engine::render
