#include "app/AimGeometry.h"

#include "gameplay/trajectory/Trajectory.h"

namespace app {
namespace {

// The arc's height where it passes over `through` when thrown at `at`, and
// when it gets there.
float HeightOver(const glm::vec3& start, const glm::vec3& at, const glm::vec3& through, float k,
                 float& flight) {
    const glm::vec3 v = Gameplay::Trajectory::CalculateVelocity(start, at, k);
    const float speed = glm::length(glm::vec2(v.x, v.z));
    const float x = glm::length(glm::vec2(through.x - start.x, through.z - start.z));
    if (!(speed > 0.0f)) {
        flight = 0.0f;
        return start.y;
    }
    flight = x / speed;
    const float g = Gameplay::Trajectory::g();
    return start.y + x * v.y / speed - g * x * x / (2.0f * speed * speed);
}

}  // namespace

AimedThrow AimThrough(const glm::vec3& start, const glm::vec3& through, float restHeight, float k) {
    const glm::vec2 d(through.x - start.x, through.z - start.z);
    const glm::vec2 dir = glm::length(d) > 0.0f ? d / glm::length(d) : glm::vec2(1.0f, 0.0f);
    auto at = [&](float past) {
        return glm::vec3(through.x + dir.x * past, restHeight, through.z + dir.y * past);
    };
    // Aiming further along the table lifts the arc over the point.
    float lo = 0.0f, hi = 4.0f, flight = 0.0f;
    for (int i = 0; i < 30; ++i) {
        const float mid = 0.5f * (lo + hi);
        (HeightOver(start, at(mid), through, k, flight) < through.y ? lo : hi) = mid;
    }
    AimedThrow result;
    result.aim = at(hi);
    HeightOver(start, result.aim, through, k, result.flight);
    return result;
}

}  // namespace app
