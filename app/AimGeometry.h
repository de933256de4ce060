#pragma once
// Where to aim a throw so its arc passes over a given point: for a ball
// that must drop into a cup that is not yet where it will be, the launcher
// is aimed at the table a little past the cup so the arc crosses the cup's
// aim point. Shared by the autoplay bot and the level validator.
#include <glm/glm.hpp>

namespace app {

struct AimedThrow {
    glm::vec3 aim{0.0f};  // on the table, at the aim marker's rest height
    float flight = 0.0f;  // seconds from the release until the ball is over `through`
};

// `k` is the throw angle coefficient every arc uses.
AimedThrow AimThrough(const glm::vec3& start, const glm::vec3& through, float restHeight, float k);

}  // namespace app
