#pragma once
// Where the aim point may go for one launcher: a box in x and z, and a
// no-aim sphere around the spawn point that keeps throws off the ball.
#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Gameplay {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    static void Fields(engine::FieldSet<Bounds>& f) {
        f.Add("center", &Bounds::center).Add("extents", &Bounds::extents);
    }
};

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

class PointBounds : public engine::Component {
public:
    Bounds bounds;
    engine::Ref<engine::Transform> spawnPoint;
    float minRadius = 0.0f;
    Sphere minBounds;  // computed when the component wakes

    static void Fields(engine::FieldSet<PointBounds>& f) {
        f.Add("bounds", &PointBounds::bounds)
            .Add("spawnPoint", &PointBounds::spawnPoint)
            .Add("minRadius", &PointBounds::minRadius);
    }

    void Awake() override;

    glm::vec3 SpawnPoint() const;
    float AimPointX() const { return SpawnPoint().x + minBounds.radius; }
    float SphereRadius() const { return minBounds.radius; }
    float MaxBoundsX() const { return bounds.max().x; }
    float MaxBoundsY() const { return bounds.max().y; }
    float MaxBoundsZ() const { return bounds.max().z; }
    float MinBoundsX() const { return bounds.min().x; }
    float MinBoundsY() const { return bounds.min().y; }
    float MinBoundsZ() const { return bounds.min().z; }

    // x and z clamped into the box; y untouched.
    glm::vec3 ClampedPosition(const glm::vec3& fromPosition) const;
    // A point inside the no-aim sphere is pushed out to its surface.
    glm::vec3 ClampMagnitude(const glm::vec3& finalPoint) const;
};

}  // namespace Gameplay
