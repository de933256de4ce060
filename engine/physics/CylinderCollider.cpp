/*
 * Builds one Bullet cylinder along y, with its radius and height scaled separately.
 */
#include "engine/physics/CylinderCollider.h"

#include <algorithm>

#include "engine/physics/BulletObjects.h"

namespace engine::physics {

void CylinderCollider::SetRadius(float value) {
    radius = CheckedSize(value);
    ShapeChanged();
}

void CylinderCollider::SetHeight(float value) {
    height = CheckedSize(value);
    ShapeChanged();
}

void CylinderCollider::BuildShape(ShapeSet& out, const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    // The section stays round, so the larger of x and z counts: radius 0.5 and height 1 at scale
    // (1, 2, 3) give r 1.5 and half 1.
    const float r = UsableSize(radius * std::max(s.x, s.z), "radius");
    const float half = UsableSize(height * s.y, "height") * 0.5f;
    auto cylinder = std::make_unique<btCylinderShape>(btVector3(r, half, r));
    cylinder->setMargin(std::min(0.04f, std::min(r, half) * 0.25f));
    out.Add(std::move(cylinder), btTransform::getIdentity(),
            {PieceShape::kCylinder, glm::vec3(r, half, 0)});
}

}  // namespace engine::physics
