#include "engine/physics/CupCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

#include "engine/physics/BulletObjects.h"

namespace engine::physics {

namespace {
constexpr int kMinPieces = 3;
constexpr int kMaxPieces = 64;
}  // namespace

void CupCollider::SetRadius(float value) {
    radius = CheckedSize(value);
    ShapeChanged();
}

void CupCollider::SetHeight(float value) {
    height = CheckedSize(value);
    ShapeChanged();
}

void CupCollider::SetWallThickness(float value) {
    wallThickness = CheckedSize(value);
    ShapeChanged();
}

void CupCollider::SetWallPieces(int count) {
    if (count < kMinPieces || count > kMaxPieces)
        throw std::invalid_argument("A cup needs 3 to 64 wall pieces");
    wallPieces = count;
    ShapeChanged();
}

void CupCollider::BuildShape(ShapeSet& out, const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float across = std::max(s.x, s.z);
    const float r = UsableSize(radius * across, "radius");
    const float h = UsableSize(height * s.y, "height");
    // A wall as thick as the radius makes a solid cup, a floor as thick as the height a disc.
    const float wall = std::min(UsableSize(wallThickness * across, "wallThickness"), r);
    const float floor = std::min(UsableSize(wallThickness * s.y, "wallThickness"), h);
    const int pieces = std::clamp(wallPieces, kMinPieces, kMaxPieces);

    auto margin = [](float smallestHalf) { return std::min(0.04f, smallestHalf * 0.25f); };

    // The floor reaches halfway into the walls so no gap opens at the bottom edge.
    const float floorRadius = r - wall * 0.5f;
    auto base =
        std::make_unique<btCylinderShape>(btVector3(floorRadius, floor * 0.5f, floorRadius));
    base->setMargin(margin(std::min(floorRadius, floor * 0.5f)));
    out.Add(std::move(base),
            btTransform(btQuaternion::getIdentity(), btVector3(0, floor * 0.5f, 0)),
            {PieceShape::kCylinder, glm::vec3(floorRadius, floor * 0.5f, 0)});

    // Each wall's outer face is a side of the regular polygon around the outer
    // radius, so neighbours overlap on the inside and meet on the outside.
    const float step = glm::two_pi<float>() / static_cast<float>(pieces);
    const btVector3 half(r * std::tan(glm::pi<float>() / static_cast<float>(pieces)), h * 0.5f,
                         wall * 0.5f);
    const float middle = r - wall * 0.5f;
    for (int i = 0; i < pieces; ++i) {
        const float angle = step * static_cast<float>(i);
        auto piece = std::make_unique<btBoxShape>(half);
        piece->setMargin(margin(std::min({half.x(), half.y(), half.z()})));
        const btTransform local(
            btQuaternion(btVector3(0, 1, 0), angle),
            btVector3(std::sin(angle) * middle, h * 0.5f, std::cos(angle) * middle));
        out.Add(std::move(piece), local, {PieceShape::kBox, ToGlm(half)});
    }
}

}  // namespace engine::physics
