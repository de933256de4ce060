/*
 * Solves a throw in the vertical plane through start and target, then turns the result back into
 * 3D. Describe does the solving, and both the launch velocity and the preview points come from its
 * Arc, so the two agree. The stepped paths integrate gravity themselves. Arcs use the cached g
 * while the steps ask the gravity source each time, so a change of gravity reaches only the steps.
 */
#include "gameplay/trajectory/Trajectory.h"

#include <cmath>
#include <optional>

#include "engine/core/Engine.h"

namespace Gameplay {
namespace {
std::function<glm::vec3()>& Source() {
    static std::function<glm::vec3()> source;
    return source;
}
std::optional<float>& CachedG() {
    static std::optional<float> g;
    return g;
}
}  // namespace

void Trajectory::SetGravitySource(std::function<glm::vec3()> source) {
    Source() = std::move(source);
}

void Trajectory::ResetForTests() {
    CachedG().reset();
}

glm::vec3 Trajectory::Gravity() {
    return Source() ? Source()() : glm::vec3(0.0f, -9.81f, 0.0f);
}

float Trajectory::g() {
    // The first call settles the value, so the gravity source has to be set before any arc is
    // computed.
    if (!CachedG()) CachedG() = std::abs(Gravity().y);
    return *CachedG();
}

Trajectory::Arc Trajectory::Describe(const glm::vec3& S, const glm::vec3& F, float k) {
    const float gv = g();
    Arc arc;
    const glm::vec2 d(F.x - S.x, F.z - S.z);
    const float D = glm::length(d);
    const float h = F.y - S.y;
    // The least speed that can reach the target. On level ground with D = 10 and g = 9.81 it is
    // sqrt(98.1), about 9.9.
    const float vmin = std::sqrt(gv * (h + std::sqrt(h * h + D * D)));
    const float v = vmin * k;
    arc._startPoint = S;
    arc.distance = D;
    arc.height = h;
    arc.speed = v;
    arc.s2 = v * v;
    if (D > 0.0f) {
        arc.dir = d / D;
        // The plus sign takes the steeper of the two solutions. In the level example k = 1 gives a
        // tangent of 1 (45 degrees) and k = 1.2 about 2.48 (68 degrees). At k = 1 the inner
        // difference is zero in theory and rounding can take it below; abs keeps the root real.
        arc.tanTheta =
            (arc.s2 +
             std::sqrt(std::abs(arc.s2 * arc.s2 - gv * (2.0f * h * arc.s2 + gv * D * D)))) /
            (D * gv);
        // cos(atan(t)) without the angle: for a target almost straight above,
        // a single-precision atan rounds past a right angle, and its cosine
        // would turn the throw backward and down.
        arc.cosTheta = 1.0f / std::hypot(1.0f, arc.tanTheta);
    }
    // Closer than any tangent can describe: the throw is straight up or down.
    if (!std::isfinite(arc.tanTheta)) arc.distance = 0.0f;
    return arc;
}

glm::vec3 Trajectory::CalculateVelocity(const glm::vec3& startPoint, const glm::vec3& finishPoint,
                                        float angleCoefficient) {
    const Arc arc = Describe(startPoint, finishPoint, angleCoefficient);
    // Distance 0 marks a vertical throw, which has no direction or tangent to use.
    if (arc.distance <= 0.0f) return {0.0f, arc.speed, 0.0f};
    const float v = arc.speed;
    return {v * arc.cosTheta * arc.dir.x, v * arc.cosTheta * arc.tanTheta,
            v * arc.cosTheta * arc.dir.y};
}

glm::vec3 Trajectory::CalculateArcPoint(const Arc& arc, float t) {
    if (arc.distance <= 0.0f) return arc._startPoint + glm::vec3(0.0f, t * arc.height, 0.0f);
    // t is a share of the ground distance, not of time, so points are evenly spaced on the ground.
    const float x = t * arc.distance;
    const float y =
        x * arc.tanTheta + (x * (x * g())) / (arc.cosTheta * (arc.s2 * -2.0f * arc.cosTheta));
    return arc._startPoint + glm::vec3(x * arc.dir.x, y, x * arc.dir.y);
}

bool Trajectory::CalculateTrajectory(std::vector<glm::vec3>& trajectory,
                                     const glm::vec3& startPoint, const glm::vec3& finishPoint,
                                     float angleCoefficient, int smoothSteps) {
    if (smoothSteps < 0) {
        trajectory.clear();
        return false;
    }
    const Arc arc = Describe(startPoint, finishPoint, angleCoefficient);
    trajectory.resize(static_cast<size_t>(smoothSteps) + 1);
    for (int i = 0; i < smoothSteps; ++i)
        trajectory[i] =
            CalculateArcPoint(arc, static_cast<float>(i) / static_cast<float>(smoothSteps));
    // Kept out of the loop so that smoothSteps = 0 divides by nothing and yields one point, the
    // arc's far end.
    trajectory[smoothSteps] = CalculateArcPoint(arc, 1.0f);
    return true;
}

void Trajectory::CalculateTrajectoryWithVelocity(std::vector<glm::vec3>& trajectory,
                                                 glm::vec3 startPoint, glm::vec3 velocity,
                                                 int smoothSteps) {
    const glm::vec3 G = Gravity();
    const float dt = engine::Engine::Current().time().fixedDeltaTime();
    trajectory.clear();
    for (int i = 0; i < smoothSteps; ++i) {
        // Velocity moves before position, so the path runs slightly below the exact parabola;
        // swapping the lines would change every point.
        velocity += G * dt;
        startPoint += velocity * dt;
        trajectory.push_back(startPoint);
    }
}

glm::vec3 Trajectory::CalculateLastPositionVelocity(const glm::vec3& position,
                                                    const glm::vec3& target, int smoothSteps) {
    const glm::vec3 G = Gravity();
    const float dt = engine::Engine::Current().time().fixedDeltaTime();
    glm::vec3 v = CalculateVelocity(position, target, 1.0f);
    glm::vec3 s = position;
    for (int i = 0; i < smoothSteps; ++i) {
        v += G * dt;
        s += v * dt;
        if (s.y <= target.y) break;
    }
    return v;
}

}  // namespace Gameplay
