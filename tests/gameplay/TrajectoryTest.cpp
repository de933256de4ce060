/*
 * The tests check the launch velocity, the sampled arc, the stepped simulation and the source of
 * gravity against values worked out by hand. Trajectory keeps its gravity in static state once
 * taken, so tests that set another one reset it before and after. The remaining tests count on the
 * default of 9.81.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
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
    // At k 1 the launch is the slowest that reaches the target: over 10 units the speed is
    // sqrt(9.81 * 10) = 9.905 at 45 degrees, 7.004 each way. k scales that speed, so 1.2 gives
    // 11.886, and the steeper of the two possible arcs is expected. The shifted start shows that
    // only the difference of the points counts.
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
    EXPECT_TRUE(
        Trajectory::CalculateTrajectory(points, start, finish, 1.2f, Trajectory::SmoothSteps));
    // Fifty steps give 51 points because both ends are included.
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
    // With start and target level, point 25 of 50 is the middle of the flight and so the apex:
    // 49.05 / 19.62 = 2.5.
    EXPECT_NEAR(points[25].y, v.y * v.y / (2 * Trajectory::g()), 1e-3f);
}

TEST(TrajectoryTest, TargetStraightAboveOrBelowGivesAFiniteVerticalResult) {
    // Above, below and at the start there is no horizontal direction to aim along, which a plain
    // angle formula would turn into a division by zero.
    for (const glm::vec3 finish : {glm::vec3(0, 5, 0), glm::vec3(0, -5, 0), glm::vec3(0, 0, 0)}) {
        const glm::vec3 v = Trajectory::CalculateVelocity({0, 0, 0}, finish, 1.2f);
        EXPECT_TRUE(std::isfinite(v.y));
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.z, 0.0f);
        std::vector<glm::vec3> points;
        Trajectory::CalculateTrajectory(points, {0, 0, 0}, finish, 1.2f, 50);
        // One infinite or NaN component spoils the sum, so a single check covers all three.
        for (const auto& p : points) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
        EXPECT_NEAR(points.back().y, finish.y, 1e-5f);
    }
    // This is the speed, about 9.905, at which a body thrown straight up just reaches a height of
    // 5.
    EXPECT_NEAR(Trajectory::CalculateVelocity({0, 0, 0}, {0, 5, 0}, 1.0f).y,
                std::sqrt(2 * 9.81f * 5), 1e-4f);
}

TEST(TrajectoryTest, TargetAlmostStraightAboveIsThrownUpTowardIt) {
    // A horizontal distance far below what single-precision angles resolve.
    for (const glm::vec3 finish : {glm::vec3(1e-7f, 5, 0), glm::vec3(0, 5, -1e-7f)})
        for (const float k : {1.0f, 1.2f}) {
            SCOPED_TRACE(testing::Message() << "finish z " << finish.z << ", k " << k);
            const glm::vec3 v = Trajectory::CalculateVelocity({0, 0, 0}, finish, k);
            ASSERT_TRUE(std::isfinite(v.x + v.y + v.z));
            EXPECT_NEAR(v.y, k * std::sqrt(2 * 9.81f * 5), 1e-3f);
            // The horizontal part may vanish at this distance, but it must not point away from the
            // target.
            EXPECT_GE(glm::dot(glm::vec2(v.x, v.z), glm::vec2(finish.x, finish.z)), 0.0f);
            std::vector<glm::vec3> points;
            Trajectory::CalculateTrajectory(points, {0, 0, 0}, finish, k, 50);
            for (const auto& p : points) ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
            EXPECT_NEAR(glm::distance(points.back(), finish), 0.0f, 1e-3f);
        }
}

TEST(TrajectoryTest, ANegativeStepCountGivesNoPoints) {
    for (const int steps : {-1, -5, INT_MIN}) {
        // The list starts with three points to show that a refused call empties it and leaves no
        // stale arc behind.
        std::vector<glm::vec3> points(3, glm::vec3(1.0f));
        EXPECT_FALSE(Trajectory::CalculateTrajectory(points, {0, 0, 0}, {10, 0, 0}, 1.0f, steps))
            << steps;
        EXPECT_TRUE(points.empty()) << steps;
    }
    std::vector<glm::vec3> one;
    EXPECT_TRUE(Trajectory::CalculateTrajectory(one, {0, 0, 0}, {10, 0, 0}, 1.0f, 0));
    ASSERT_EQ(one.size(), 1u);
    // With zero steps the single point is the target, not the start.
    EXPECT_NEAR(glm::distance(one[0], glm::vec3(10, 0, 0)), 0.0f, 1e-4f);
}

// Gravity of 8 and a fixed step of 1/4 keep every hand-computed step exact.
class SteppingTest : public ::testing::Test {
protected:
    // Each step changes the vertical velocity by 8 * 0.25 = 2. The reset follows the new source so
    // that the next use takes gravity from it.
    SteppingTest() {
        engine.time().SetFixedDeltaTime(0.25f);
        Trajectory::SetGravitySource([] { return glm::vec3(0, -8, 0); });
        Trajectory::ResetForTests();
    }
    ~SteppingTest() override {
        Trajectory::SetGravitySource({});
        Trajectory::ResetForTests();
    }
    engine::Engine engine;
};

TEST_F(SteppingTest, SimulatedPathAddsGravityToTheVelocityBeforeMoving) {
    std::vector<glm::vec3> points;
    Trajectory::CalculateTrajectoryWithVelocity(points, {0, 0, 0}, {1, 4, 0}, 3);
    // The vertical velocity goes 4, 2, 0, -2, and each new value moves the body: y is 0.5, 0.5,
    // then 0. Moving first would put the first point at y 1.
    EXPECT_EQ(points, (std::vector<glm::vec3>{{0.25f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.75f, 0, 0}}));
    Trajectory::CalculateTrajectoryWithVelocity(points, {0, 0, 0}, {1, 4, 0}, 0);
    EXPECT_TRUE(points.empty());
}

TEST_F(SteppingTest, LastPositionVelocityIsTakenWhereTheBodyComesDownToTheTarget) {
    struct Case {
        const char* name;
        glm::vec3 position, target;
        int steps;
        glm::vec3 expected;
    };
    // A target 4 away under gravity 8 needs a speed of sqrt(32), hence 4 each way, and two steps
    // take the 4 upward down to 0. The dropped body has -2 after one step and -4 after two, where
    // it stops although ten steps are allowed.
    const Case cases[] = {
        // Launched at about (4, 4, 0) (a 45 degree launch at the minimum speed,
        // where rounding tilts it slightly): after two steps it is still above
        // the target.
        {"steps run out", {0, 0, 0}, {4, 0, 0}, 2, {4, 0, 0}},
        {"no steps", {0, 0, 0}, {4, 0, 0}, 0, {4, 4, 0}},
        // Dropped from rest: y 1 after one step, exactly the target's 0 after two.
        {"reaches the height exactly", {0, 1.5f, 0}, {0, 0, 0}, 10, {0, -4, 0}},
        {"at most the steps given", {0, 1.5f, 0}, {0, 0, 0}, 1, {0, -2, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 v =
            Trajectory::CalculateLastPositionVelocity(c.position, c.target, c.steps);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.expected[i], 2e-3f) << c.name;
    }
}

TEST(TrajectoryTest, GravityIsTakenOnceOnFirstUse) {
    Trajectory::ResetForTests();
    Trajectory::SetGravitySource([] { return glm::vec3(0, -20, 0); });
    EXPECT_FLOAT_EQ(Trajectory::g(), 20.0f);
    Trajectory::SetGravitySource([] { return glm::vec3(0, -5, 0); });
    // The second source has no effect until a reset, because 20 has already been taken.
    EXPECT_FLOAT_EQ(Trajectory::g(), 20.0f);
    Trajectory::SetGravitySource({});
    Trajectory::ResetForTests();
    // Without a source the default applies again.
    EXPECT_FLOAT_EQ(Trajectory::g(), 9.81f);
}

}  // namespace
