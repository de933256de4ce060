#pragma once
// A hollow cup a ball can drop into: a round floor and a ring of flat wall
// pieces. The origin is the centre of the bottom of the floor and the
// opening faces +y. The wall pieces' outer faces make a regular polygon
// around the outer radius, so there is no gap between them.
#include "engine/physics/Collider.h"

namespace engine::physics {

class CupCollider final : public Collider {
  public:
    float radius = 0.5f;          // outer radius
    float height = 1.0f;          // total height, floor included
    float wallThickness = 0.05f;  // of the wall and of the floor
    int wallPieces = 16;          // 3 to 64

    void SetRadius(float value);
    void SetHeight(float value);
    void SetWallThickness(float value);
    void SetWallPieces(int count);
    void BuildShape(ShapeSet& out, const glm::vec3& scale) const override;
    static void Fields(FieldSet<CupCollider>& f);
};

}  // namespace engine::physics
