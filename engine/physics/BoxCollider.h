#pragma once
// An axis-aligned box in the object's local frame.
#include "engine/physics/Collider.h"

namespace engine::physics {

class BoxCollider final : public Collider {
  public:
    glm::vec3 size{1.0f};  // full edge lengths

    void SetSize(const glm::vec3& value);
    void BuildShape(ShapeSet& out, const glm::vec3& scale) const override;
    static void Fields(FieldSet<BoxCollider>& f);
};

}  // namespace engine::physics
