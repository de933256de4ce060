#pragma once
// A sphere around the object's origin (plus the centre offset).
#include "engine/physics/Collider.h"

namespace engine::physics {

class SphereCollider final : public Collider {
  public:
    float radius = 0.5f;

    void SetRadius(float value);
    // The radius in world units: scaled by the largest axis of the object's scale.
    float WorldRadius() const;
    void BuildShape(ShapeSet& out, const glm::vec3& scale) const override;
    static void Fields(FieldSet<SphereCollider>& f);
};

}  // namespace engine::physics
