/*
 * Sweeps a sphere through the physics world of the component's scene and turns the hits into
 * IHittable targets for the caller to act on.
 */
#include "gameplay/trajectory/BallSphereCaster.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace Gameplay {

std::vector<BallSphereCaster::CastInfo> BallSphereCaster::Cast(const glm::vec3& origin,
                                                               const glm::vec3& direction,
                                                               float radius, float distance) const {
    std::vector<CastInfo> out;
    auto& world = engine::physics::PhysicsSystem::WorldOf(scene());
    for (const auto& hit : world.SphereCastAll(origin, radius, direction, distance,
                                               static_cast<uint32_t>(layerMask))) {
        const engine::physics::Collider* collider = hit.collider.Get();
        if (!collider) continue;
        // Hits are not merged: a target with two colliders in the path is listed twice, each time
        // with its own point.
        if (IHittable* target = collider->gameObject().GetComponentInParent<IHittable>(true))
            out.push_back({target, hit.point});
    }
    return out;
}

}  // namespace Gameplay
