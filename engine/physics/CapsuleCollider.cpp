/*
 * Builds one Bullet capsule along the chosen axis from a radius and an end-to-end height.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <stdexcept>

#include "engine/physics/BulletObjects.h"

namespace engine::physics {

void CapsuleCollider::SetRadius(float value) {
    radius = CheckedSize(value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = CheckedSize(value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
    if (axis < kX || axis > kZ) throw std::invalid_argument("Capsule direction must be 0, 1 or 2");
    direction = axis;
    ShapeChanged();
}

void CapsuleCollider::BuildShape(ShapeSet& out, const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    // The field is public and can hold a value SetDirection would refuse; such a value falls back
    // to y.
    const int axis = direction >= kX && direction <= kZ ? direction : kY;
    // The two axes across the capsule, z and x for kY; the larger scale wins because the section
    // must stay round.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = UsableSize(radius * across, "radius");
    const float h = UsableSize(height * s[axis], "height");
    // Radius 0.5 and height 2 leave 1; a height below the diameter leaves 0, a sphere taller than
    // asked.
    const float straight = std::max(0.0f, h - 2.0f * r);  // Bullet takes the part between the caps
    std::unique_ptr<btCollisionShape> shape;
    if (axis == kX)
        shape = std::make_unique<btCapsuleShapeX>(r, straight);
    else if (axis == kZ)
        shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    else
        shape = std::make_unique<btCapsuleShape>(r, straight);
    out.Add(std::move(shape), btTransform::getIdentity(),
            {PieceShape::kCapsule, glm::vec3(r, straight * 0.5f, 0), axis});
}

}  // namespace engine::physics
