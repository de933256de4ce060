/*
 * Turns the authored radius and the object's scale into one Bullet sphere and a matching
 * PieceShape, staying round under uneven scale by using the largest axis.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BulletObjects.h"

namespace engine::physics {

void SphereCollider::SetRadius(float value) {
    radius = CheckedSize(value);
    ShapeChanged();
}

float SphereCollider::WorldRadius() const {
    const glm::vec3 s = glm::abs(transform().LossyScale());
    return radius * std::max({s.x, s.y, s.z});
}

void SphereCollider::BuildShape(ShapeSet& out, const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    // The absolute value lets mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives
    // 1.5.
    const float r = UsableSize(radius * std::max({s.x, s.y, s.z}), "radius");
    out.Add(std::make_unique<btSphereShape>(r), btTransform::getIdentity(),
            {PieceShape::kSphere, glm::vec3(r, 0, 0)});
}

}  // namespace engine::physics
