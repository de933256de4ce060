#pragma once
// A capsule: a cylinder with half-sphere ends along one local axis.
#include "engine/physics/Collider.h"

namespace engine::physics {

class CapsuleCollider final : public Collider {
  public:
    enum Axis { kX = 0, kY = 1, kZ = 2 };
    float radius = 0.5f;
    float height = 2.0f;  // end to end, the caps included; at least 2 * radius
    Axis direction = kY;

    void SetRadius(float value);
    void SetHeight(float value);
    void SetDirection(Axis axis);
    void BuildShape(ShapeSet& out, const glm::vec3& scale) const override;
    static void Fields(FieldSet<CapsuleCollider>& f);
};

}  // namespace engine::physics
