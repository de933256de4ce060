/*
 * Keeps an aim point inside a box and outside a sphere. Awake fixes the sphere, so moving the
 * spawn point later does not move it with it.
 */
#include "gameplay/trajectory/PointBounds.h"

#include <algorithm>
#include <cmath>

namespace Gameplay {

void PointBounds::Awake() {
    const glm::vec3 spawn = SpawnPoint();
    minBounds = {{spawn.x, bounds.center.y, spawn.z}, minRadius};
}

glm::vec3 PointBounds::SpawnPoint() const {
    return spawnPoint ? spawnPoint->Position() : transform().Position();
}

glm::vec3 PointBounds::ClampedPosition(const glm::vec3& p) const {
    const glm::vec3 lo = bounds.min(), hi = bounds.max();
    // std::clamp needs lo <= hi, so the extents must not be negative.
    return {std::clamp(p.x, lo.x, hi.x), p.y, std::clamp(p.z, lo.z, hi.z)};
}

glm::vec3 PointBounds::ClampMagnitude(const glm::vec3& finalPoint) const {
    const glm::vec3 v = finalPoint - minBounds.center;
    const float r = minBounds.radius;
    const float lengthSquared = glm::dot(v, v);
    // With radius 2, a point 0.5 from the centre moves out to 2 in the same direction.
    if (lengthSquared >= r * r) return finalPoint;
    // The centre itself has no direction; push it out along the throw axis (+x).
    const glm::vec3 dir = lengthSquared > 0.0f ? v / std::sqrt(lengthSquared) : glm::vec3(1, 0, 0);
    return minBounds.center + dir * r;
}

}  // namespace Gameplay
