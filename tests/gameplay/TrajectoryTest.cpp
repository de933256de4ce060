#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/trajectory/Trajectory.h"

using Gameplay::Trajectory;

namespace {

struct VelocityCase {
    glm::vec3 start, finish;
    float k;
    glm::vec3 expected;
};

TEST(TrajectoryTest, LaunchVelocitiesMatchTheKnownArcs) {
    Trajectory::ResetForTests();
    const VelocityCase cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 1.0f, {7.004f, 7.004f, 0.0f}},
        {{0, 0, 0}, {10, 0, 0}, 1.2f, {4.451f, 11.021f, 0.0f}},
        {{0, 0, 0}, {0, 0, -10}, 1.0f, {0.0f, 7.004f, -7.004f}},
        {{1, 2, 3}, {11, 2, 3}, 1.0f, {7.004f, 7.004f, 0.0f}},
    };
    for (const auto& c : cases) {
        const glm::vec3 v = Trajectory::CalculateVelocity(c.start, c.finish, c.k);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.expected[i], 2e-3f) << "k " << c.k;
    }
}

TEST(TrajectoryTest, ArcHasFiftyOnePointsFromStartToTarget) {
    std::vector<glm::vec3> points;
    const glm::vec3 start(0, 1, 0), finish(8, 0.5f, 3);
    EXPECT_TRUE(Trajectory::CalculateTrajectory(points, start, finish, 1.2f, Trajectory::SmoothSteps));
    ASSERT_EQ(points.size(), 51u);
    EXPECT_EQ(points.front(), start);
    EXPECT_NEAR(glm::distance(points.back(), finish), 0.0f, 1e-4f);
    EXPECT_GT(points[25].y, start.y);  // it really arcs
}

TEST(TrajectoryTest, ArcFollowsTheLaunchVelocityUnderGravity) {
    // The preview must be where the ball will fly: the apex of the arc matches v_y^2 / 2g.
    const glm::vec3 v = Trajectory::CalculateVelocity({0, 0, 0}, {10, 0, 0}, 1.0f);
    std::vector<glm::vec3> points;
    Trajectory::CalculateTrajectory(points, {0, 0, 0}, {10, 0, 0}, 1.0f, 50);
    EXPECT_NEAR(points[25].y, v.y * v.y / (2 * Trajectory::g()), 1e-3f);
}

TEST(TrajectoryTest, TargetStraightAboveOrBelowGivesAFiniteVerticalResult) {
    for (const glm::vec3 finish : {glm::vec3(0, 5, 0), glm::vec3(0, -5, 0), glm::vec3(0, 0, 0)}) {
        const glm::vec3 v = Trajectory::CalculateVelocity({0, 0, 0}, finish, 1.2f);
        EXPECT_TRUE(std::isfinite(v.y));
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.z, 0.0f);
        std::vector<glm::vec3> points;
        Trajectory::CalculateTrajectory(points, {0, 0, 0}, finish, 1.2f, 50);
        for (const auto& p : points) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
        EXPECT_NEAR(points.back().y, finish.y, 1e-5f);
    }
    EXPECT_NEAR(Trajectory::CalculateVelocity({0, 0, 0}, {0, 5, 0}, 1.0f).y,
                std::sqrt(2 * 9.81f * 5), 1e-4f);
}

TEST(TrajectoryTest, GravityIsTakenOnceOnFirstUse) {
    Trajectory::ResetForTests();
    Trajectory::SetGravitySource([] { return glm::vec3(0, -20, 0); });
    EXPECT_FLOAT_EQ(Trajectory::g(), 20.0f);
    Trajectory::SetGravitySource([] { return glm::vec3(0, -5, 0); });
    EXPECT_FLOAT_EQ(Trajectory::g(), 20.0f);
    Trajectory::SetGravitySource({});
    Trajectory::ResetForTests();
    EXPECT_FLOAT_EQ(Trajectory::g(), 9.81f);
}

}  // namespace
