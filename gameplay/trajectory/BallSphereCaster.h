#pragma once
// Sphere sweeps that report what they ran into as IHittable targets: every
// collider hit on the caster's layers whose object (or an ancestor) carries
// an IHittable, in the order the physics query reports them.
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"

namespace Gameplay {

class IHittable {
public:
    virtual ~IHittable() = default;
    virtual glm::vec3 Position() const = 0;
    virtual void Hit(const glm::vec3& hitPoint, const glm::vec3& velocity) = 0;
};

class BallSphereCaster : public engine::Component {
public:
    struct CastInfo {
        // Valid until objects are destroyed at the end of the frame.
        IHittable* Hittable = nullptr;
        glm::vec3 HitPoint{0.0f};
    };

    int layerMask = 0;

    static void Fields(engine::FieldSet<BallSphereCaster>& f) {
        f.Add("layerMask", &BallSphereCaster::layerMask);
    }

    std::vector<CastInfo> Cast(const glm::vec3& origin, const glm::vec3& direction, float radius,
                               float distance) const;
};

}  // namespace Gameplay
