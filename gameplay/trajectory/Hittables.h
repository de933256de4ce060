#pragma once
// Markers on colliders that tell the aim and the ball what they ran into:
// a cup (snap the aim onto it), the table (bounce once) or an obstacle
// (the ball bursts). A collider without one is ignored.
#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Gameplay {

class AbstractHittable : public engine::Component {
public:
    virtual bool ShouldRecalculateTrajectory() const = 0;
    virtual bool ShouldDestroyBall() const = 0;
    // Given the point the player aims at, the point the aim should move to.
    virtual glm::vec3 HitPosition(const glm::vec3& originHitPos) const = 0;
};

class CupHittable : public AbstractHittable {
public:
    engine::Ref<engine::Transform> targetAimPoint;
    static void Fields(engine::FieldSet<CupHittable>& f) {
        f.Add("targetAimPoint", &CupHittable::targetAimPoint);
    }
    bool ShouldRecalculateTrajectory() const override { return false; }
    bool ShouldDestroyBall() const override { return false; }
    // Keeps the aimed z and takes x and y from the cup's aim point.
    glm::vec3 HitPosition(const glm::vec3& p) const override;
};

class TableHittable : public AbstractHittable {
public:
    bool ShouldRecalculateTrajectory() const override { return true; }
    bool ShouldDestroyBall() const override { return false; }
    glm::vec3 HitPosition(const glm::vec3& p) const override { return p; }
};

class Obstacle : public AbstractHittable {
public:
    bool ShouldRecalculateTrajectory() const override { return false; }
    bool ShouldDestroyBall() const override { return true; }
    glm::vec3 HitPosition(const glm::vec3& p) const override { return p; }
};

}  // namespace Gameplay
