#pragma once
// A solid cylinder standing on the local y axis, centred on the origin.
#include "engine/physics/Collider.h"

namespace engine::physics {

class CylinderCollider final : public Collider {
  public:
    float radius = 0.5f;
    float height = 1.0f;

    void SetRadius(float value);
    void SetHeight(float value);
    void BuildShape(ShapeSet& out, const glm::vec3& scale) const override;
    static void Fields(FieldSet<CylinderCollider>& f);
};

}  // namespace engine::physics
