/*
 * Picks a cup's aim point, using the cup's own position without a targetAimPoint.
 */
#include "gameplay/trajectory/Hittables.h"

namespace Gameplay {

glm::vec3 CupHittable::HitPosition(const glm::vec3& p) const {
    const glm::vec3 aim = targetAimPoint ? targetAimPoint->Position() : transform().Position();
    return {aim.x, aim.y, p.z};
}

}  // namespace Gameplay
