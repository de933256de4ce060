#pragma once
// Geometry of a throw: the launch velocity of a ballistic arc through a
// target, the points of that arc for the aim preview, and simulated paths.
// Single-precision throughout, like the physics it must agree with.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace Gameplay {

class Trajectory {
public:
    static constexpr int SmoothSteps = 50;

    // The gravity magnitude used by every arc, read once from the gravity
    // source on first use (later gravity changes do not affect arcs).
    static float g();
    // Where g and the gravity vector come from; the physics layer sets it.
    // Defaults to (0, -9.81, 0).
    static void SetGravitySource(std::function<glm::vec3()> source);
    // For tests: forget the g taken on first use.
    static void ResetForTests();

    static inline float DebugDrawTime = 100.0f;

    // The launch velocity from start to finish; k >= 1 asks for more than the
    // minimum speed, which gives a steeper arc. A target straight above or
    // below the start gets a purely vertical velocity.
    static glm::vec3 CalculateVelocity(const glm::vec3& startPoint, const glm::vec3& finishPoint,
                                       float angleCoefficient);
    // Fills `trajectory` with smoothSteps + 1 points of the arc, the first at
    // the start, and returns true; a negative smoothSteps leaves it empty and
    // returns false.
    static bool CalculateTrajectory(std::vector<glm::vec3>& trajectory, const glm::vec3& startPoint,
                                    const glm::vec3& finishPoint, float angleCoefficient,
                                    int smoothSteps);
    // Positions of a body launched with `velocity`, stepped like the physics
    // (gravity and the fixed step); the start is not included.
    static void CalculateTrajectoryWithVelocity(std::vector<glm::vec3>& trajectory,
                                                glm::vec3 startPoint, glm::vec3 velocity,
                                                int smoothSteps);
    // The velocity at the step where a body launched at `position` toward
    // `target` comes down to the target's height (at most smoothSteps steps).
    static glm::vec3 CalculateLastPositionVelocity(const glm::vec3& position,
                                                   const glm::vec3& target, int smoothSteps);

private:
    struct Arc {
        float tanTheta = 0.0f;
        float s2 = 0.0f;
        float cosTheta = 0.0f;
        glm::vec3 _startPoint{0.0f};
        glm::vec2 dir{0.0f};
        float distance = 0.0f;
        float height = 0.0f;
        float speed = 0.0f;
    };
    static Arc Describe(const glm::vec3& start, const glm::vec3& finish, float k);
    static glm::vec3 CalculateArcPoint(const Arc& arc, float t);
    static glm::vec3 Gravity();
};

}  // namespace Gameplay
