/*
 * Builds the matrix that maps world space into a directional light's shadow map, covering just the
 * places where a caster can shade a receiver. Boxes are gathered first; one call then either
 * repeats the previous answer, if boxes and direction are exactly equal, or works out a new one. A
 * new fit finds which receivers lie beyond each caster, joins those overlaps in light space and
 * snaps the result to a grid.
 */
#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kFlat = 1e-4f;  // thinner than this a box has no inside to shade

// Inside out, which makes it the neutral start for Union: min(inf, x) is x and max(-inf, x) is x.
Bounds Nothing() {
    return Bounds{glm::vec3(kInf), glm::vec3(-kInf)};
}

bool IsEmpty(const Bounds& b) {
    return glm::any(glm::greaterThan(b.min, b.max));
}

Bounds Intersection(const Bounds& a, const Bounds& b) {
    return Bounds{glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

Bounds Union(const Bounds& a, const Bounds& b) {
    return Bounds{glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

float Snap(float value, float step, bool up) {
    return (up ? std::ceil(value / step) : std::floor(value / step)) * step;
}

}  // namespace

void ShadowFit::Clear() {
    boxes_.clear();
}

void ShadowFit::Add(const Bounds& world, bool casts, bool receives) {
    boxes_.push_back(Box{world, casts, receives, false});
}

bool ShadowFit::Fit(const glm::vec3& direction, glm::mat4& viewProjection) {
    const bool same = direction == lastDirection_ && boxes_.size() == lastBoxes_.size() &&
                      std::equal(boxes_.begin(), boxes_.end(), lastBoxes_.begin(),
                                 [](const Box& a, const Box& b) { return a.SameInput(b); });
    if (same) {
        // Add resets the flags to false, so a repeated answer must bring back the ones the earlier
        // fit found.
        for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i].inMap = lastBoxes_[i].inMap;
        viewProjection = lastViewProjection_;
        return lastFitted_;
    }
    lastFitted_ = Refit(direction, viewProjection);
    lastBoxes_ = boxes_;
    lastDirection_ = direction;
    lastViewProjection_ = viewProjection;
    return lastFitted_;
}

bool ShadowFit::Refit(const glm::vec3& direction, glm::mat4& viewProjection) {
    const size_t n = boxes_.size();
    // Running unions from both ends give the receivers other than box i without a loop over them
    // per caster. The extra last entry stays empty and serves the last box.
    receiversAfter_.assign(n + 1, Nothing());
    for (size_t i = n; i-- > 0;)
        receiversAfter_[i] = boxes_[i].receives ? Union(receiversAfter_[i + 1], boxes_[i].world)
                                                : receiversAfter_[i + 1];

    // lookAt needs an up vector that is not parallel to the light.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), direction, up);
    Bounds fit = Nothing();  // in light space: x, y across the map, z towards the light
    Bounds receiversBefore = Nothing();
    for (size_t i = 0; i < n; ++i) {
        Box& box = boxes_[i];
        const Bounds& b = box.world;
        // Taken before the box joins receiversBefore, so it leaves itself out. The joining comes
        // before the caster test because a box that only receives still counts for later ones.
        Bounds others = Union(receiversBefore, receiversAfter_[i + 1]);
        if (box.receives) receiversBefore = Union(receiversBefore, b);
        box.inMap = false;
        if (!box.casts) continue;
        if (box.receives && glm::all(glm::greaterThan(b.Size(), glm::vec3(kFlat))))
            others = Union(others, b);
        // What lies beyond the caster along the light, on each axis the light
        // crosses; level with its far face is not beyond (a floor under a table).
        bool beyond = !IsEmpty(others);
        // With light straight down, take a floor with its top at 0 and a table on it from 0 to 1.
        // The floor finds others.min at 0, not below 0 - 0.0001, and drops out; the table finds
        // the floor below 1 and stays.
        for (int k = 0; k < 3 && beyond; ++k) {
            if (direction[k] < 0.0f) {
                others.max[k] = std::min(others.max[k], b.max[k]);
                beyond = others.min[k] < b.max[k] - kFlat;
            } else if (direction[k] > 0.0f) {
                others.min[k] = std::max(others.min[k], b.min[k]);
                beyond = others.max[k] > b.min[k] + kFlat;
            }
        }
        if (!beyond) continue;
        const Bounds caster = b.Transformed(lightView);
        const Bounds shaded = others.Transformed(lightView);
        Bounds reach = Intersection(caster, shaded);
        if (reach.min.x > reach.max.x || reach.min.y > reach.max.y) continue;
        // Depth runs from the caster's near side to the farthest receiver it may shade.
        reach.min.z = shaded.min.z;
        reach.max.z = caster.max.z;
        fit = Union(fit, reach);
        box.inMap = true;
    }
    if (IsEmpty(fit)) return false;

    const glm::vec3 size = glm::max(fit.Size(), glm::vec3(0.01f));
    // The largest side is rounded up to a power of two: 10 gives 16 / 64 = 0.25, as does any size
    // above 8 up to 16, so the grid holds still through small changes.
    const float step =
        std::exp2(std::ceil(std::log2(std::max(std::max(size.x, size.y), size.z)))) / 64.0f;
    // A step of margin keeps the edges of the casters off the map's border.
    const float left = Snap(fit.min.x, step, false) - step;
    const float right = Snap(fit.max.x, step, true) + step;
    const float bottom = Snap(fit.min.y, step, false) - step;
    const float top = Snap(fit.max.y, step, true) + step;
    // The view looks down -z while ortho takes distances ahead of the eye, so signs flip and the
    // greatest z becomes the near plane.
    const float nearDepth = -(Snap(fit.max.z, step, true) + step);
    const float farDepth = -(Snap(fit.min.z, step, false) - step);
    viewProjection = glm::ortho(left, right, bottom, top, nearDepth, farDepth) * lightView;
    return true;
}

}  // namespace engine::render
