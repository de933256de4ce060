/*
 * Turns the stored edge lengths into one Bullet box, scaled and halved at build time.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/BulletObjects.h"

namespace engine::physics {

void BoxCollider::SetSize(const glm::vec3& value) {
    size = {CheckedSize(value.x), CheckedSize(value.y), CheckedSize(value.z)};
    ShapeChanged();
}

void BoxCollider::BuildShape(ShapeSet& out, const glm::vec3& scale) const {
    // The absolute value lets a mirrored scale work: size (2, 1, 0.1) at scale (-1, 1, 1) gives
    // half extents (1, 0.5, 0.05) and a margin of 0.0125.
    const glm::vec3 s = glm::abs(scale) * size;
    const glm::vec3 half{UsableSize(s.x, "size.x") * 0.5f, UsableSize(s.y, "size.y") * 0.5f,
                         UsableSize(s.z, "size.z") * 0.5f};
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet's default margin sits inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.25f));
    out.Add(std::move(box), btTransform::getIdentity(), {PieceShape::kBox, half});
}

}  // namespace engine::physics
