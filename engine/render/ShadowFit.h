#pragma once
// Fits a directional light's shadow map to where a shadow can fall: for each
// caster, the part of the receivers (other than itself, unless it has volume
// and so can shade its own inside) that lies beyond it along the light. A
// caster that can shade nothing, such as a floor under everything, stays out
// of the map, so the texels go to the table rather than the ground around it.
// The box is snapped to steps of 1/64 of its size, so small moves within it
// leave it, and the shadows drawn through it, exactly where they were.
//
//   fit.Clear();
//   fit.Add(bounds, casts, receives);   // for each renderer, in world space
//   if (fit.Fit(direction, viewProjection)) ... fit.Casts(i) ...
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine::render {

class ShadowFit {
  public:
    void Clear();
    void Add(const Bounds& world, bool casts, bool receives);

    // The world to shadow-map clip space matrix for light travelling along
    // `direction` (unit length); false when no caster can shade anything.
    bool Fit(const glm::vec3& direction, glm::mat4& viewProjection);
    // Whether the i-th box added needs drawing into the map (after Fit).
    bool Casts(size_t i) const { return boxes_[i].inMap; }

  private:
    struct Box {
        Bounds world;
        bool casts = false;
        bool receives = false;
        bool inMap = false;
        bool SameInput(const Box& o) const {
            return world.min == o.world.min && world.max == o.world.max && casts == o.casts &&
                   receives == o.receives;
        }
    };

    bool Refit(const glm::vec3& direction, glm::mat4& viewProjection);

    std::vector<Box> boxes_;
    // The last fit, kept while nothing moves: most frames ask the same again.
    std::vector<Box> lastBoxes_;
    glm::vec3 lastDirection_{0.0f};
    glm::mat4 lastViewProjection_{1.0f};
    bool lastFitted_ = false;
    std::vector<Bounds> receiversAfter_;  // [i]: the receivers from box i on
};

}  // namespace engine::render
