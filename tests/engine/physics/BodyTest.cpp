/*
 * Checks how single bodies move: falling and resting, force modes, explosions, switching to
 * kinematic and back, fast bodies against thin shapes, and repeatability. Tests place shapes with
 * the fixture's helpers, run the world with Seconds or Steps, then compare positions and
 * velocities. Comparisons are exact where nothing may move and use a tolerance where stepping or
 * contacts leave a small error. The determinism test skips the fixture and builds a fresh engine
 * for each run.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace engine::physics::testing {
namespace {

using BodyTest = PhysicsTest;

// Launch velocity of the steep ballistic arc from s through f (k >= 1 asks for
// more than the least speed), as the aiming code computes it.
glm::vec3 ArcVelocity(const glm::vec3& s, const glm::vec3& f, float k, float g = 9.81f) {
    // The arc is solved in the upright plane through both points, and dir turns the result back
    // into 3D. The points must differ horizontally, since dist is a divisor below.
    const glm::vec2 d(f.x - s.x, f.z - s.z);
    const float dist = glm::length(d), h = f.y - s.y;
    // With k = 1 this is the least speed that reaches f. For the cup throw below, dist is 5.10 and
    // h is -1.2, which gives 6.29 m/s; k = 1.2 raises it to 7.55.
    const float v = std::sqrt(g * (h + std::sqrt(h * h + dist * dist))) * k, s2 = v * v;
    // Adding the root picks the steeper of the two possible angles; for the cup throw the tangent
    // is about 2.06, or 64 degrees. At k = 1 the root's argument is zero in theory, and abs keeps
    // it from going negative through rounding.
    const float tanTheta =
        (s2 + std::sqrt(std::abs(s2 * s2 - g * (2 * h * s2 + g * dist * dist)))) / (dist * g);
    const float cosTheta = std::cos(std::atan(tanTheta));
    const glm::vec2 dir = d / dist;
    return {v * cosTheta * dir.x, v * cosTheta * tanTheta, v * cosTheta * dir.y};
}

TEST_F(BodyTest, BallDroppedOntoABoxComesToRestOnIt) {
    Box("table", {0, 0, 0}, {4, 1, 4});
    RigidBody& ball = Ball("ball", {0.3f, 3, -0.2f}, 0.25f);
    Seconds(4);
    const glm::vec3 p = ball.transform().Position();
    EXPECT_NEAR(p.y, 0.5f + 0.25f, 0.01f);
    EXPECT_NEAR(p.x, 0.3f, 1e-3f);
    EXPECT_NEAR(p.z, -0.2f, 1e-3f);
    EXPECT_LT(glm::length(ball.Velocity()), 0.05f);
}

TEST_F(BodyTest, GravityIsReadableAndPullsOnlyBodiesThatUseIt) {
    EXPECT_EQ(world.Gravity(), glm::vec3(0, -9.81f, 0));
    RigidBody& falling = Ball("falling", {0, 10, 0});
    RigidBody& floating = Ball("floating", {5, 10, 0});
    floating.useGravity = false;
    Seconds(1);
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 1e-3f);
    // Exact on purpose: without gravity or contacts the body must not drift at all.
    EXPECT_EQ(floating.Velocity(), glm::vec3(0));
    EXPECT_EQ(floating.transform().Position(), glm::vec3(5, 10, 0));

    world.SetGravity({0, -2, 0});
    floating.SetUseGravity(true);
    Seconds(1);
    // The first second's speed is kept and the new gravity adds to it: -9.81 - 2. The other body
    // has only felt the second pull.
    EXPECT_NEAR(falling.Velocity().y, -11.81f, 1e-3f);
    EXPECT_NEAR(floating.Velocity().y, -2.0f, 1e-3f);
}

TEST_F(BodyTest, ZeroTimeScaleFreezesTheWorld) {
    RigidBody& ball = Ball("ball", {0, 10, 0});
    Seconds(0.5f);
    const glm::vec3 before = ball.transform().Position();
    engine.time().SetTimeScale(0);
    Seconds(1);
    // Any step run while the scale is 0 would show up as a change here.
    EXPECT_EQ(ball.transform().Position(), before);
    engine.time().SetTimeScale(1);
    Steps(1);
    EXPECT_LT(ball.transform().Position().y, before.y);
}

TEST_F(BodyTest, ForceModesChangeVelocityByTheirLaw) {
    struct Case {
        ForceMode mode;
        float expected;  // x velocity of a 2 kg body after 10 N and one 0.02 s step
    };
    // Force and Impulse divide by the mass, while Force and Acceleration also scale with the step.
    // For 10 on 2 kg over 0.02 s this gives 0.1, 0.2, 5 and 10 m/s in turn.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2 * kStep},
                          {ForceMode::Acceleration, 10.0f * kStep},
                          {ForceMode::Impulse, 10.0f / 2},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        RigidBody& body = Ball("body", {0, 0, 0});
        body.SetMass(2);
        body.SetUseGravity(false);
        body.AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        Steps(1);  // a force lasts one step only
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        // Takes the body out before the next case puts another one at the same spot.
        body.gameObject().SetActive(false);
    }
}

TEST_F(BodyTest, ExplosionFallsOffToTheRadiusAndLiftsByTheUpwardModifier) {
    struct Case {
        glm::vec3 piece;
        float upward;
        glm::vec3 expected;  // velocity of a 1 kg piece after an impulse of strength 400, radius 10
    };
    // The upward modifier lowers only the point the push seems to come from; the falloff still
    // uses the true distance of 2, hence 320. Divided by the length of (2, 10, 0) this gives a
    // velocity of about (62.8, 313.8, 0).
    const float lifted = 320.0f / std::sqrt(104.0f);  // direction (2, 10, 0) seen from 10 below
    const Case cases[] = {
        {{2, 0, 0}, 0, {320, 0, 0}},  // 400 * (1 - 2 / 10), straight away
        {{2, 0, 0}, 10, {2 * lifted, 10 * lifted, 0}},
        {{0, 0, 0}, 0, {0, 400, 0}},  // at the centre: full strength, up
        {{0, 0, -10}, 0, {0, 0, 0}},  // on the radius: nothing left
        {{12, 0, 0}, 10, {0, 0, 0}},  // outside the radius: untouched
    };
    for (const Case& c : cases) {
        RigidBody& piece = Ball("piece", c.piece, 0.05f);
        piece.useGravity = false;
        Steps(1);
        piece.AddExplosionForce(400, {0, 0, 0}, 10, c.upward, ForceMode::Impulse);
        // Read without a step in between, because an impulse changes the velocity at once.
        const glm::vec3 v = piece.Velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
        piece.gameObject().SetActive(false);
    }
    // The default mode is a force over one step, as a burst uses it.
    RigidBody& piece = Ball("piece", {1, 0, 0}, 0.05f);
    piece.useGravity = false;
    Steps(1);
    piece.AddExplosionForce(400, {0, 0, 0}, 10);
    Steps(1);
    // At distance 1 of 10, nine tenths of the strength is left: 400 * 0.9 * 0.02 = 7.2 m/s.
    EXPECT_NEAR(piece.Velocity().x, 400 * 0.9f * kStep, 1e-3f);
    EXPECT_GT(piece.transform().Position().x, 1.0f);
}

TEST_F(BodyTest, SwitchingKinematicAndDynamicMidFlight) {
    RigidBody& ball = Ball("ball", {0, 10, 0});
    ball.SetVelocity({2, 5, 0});
    Seconds(0.2f);
    ball.SetKinematic(true);
    const glm::vec3 held = ball.transform().Position();
    Seconds(0.5f);
    EXPECT_EQ(ball.transform().Position(), held);
    // The switch drops the velocity for good. The release further down must not bring back the
    // sideways 2 m/s.
    EXPECT_EQ(ball.Velocity(), glm::vec3(0));
    ball.AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored while kinematic
    // A kinematic body is placed through its transform, and the next step must leave it there.
    ball.transform().SetPosition(held + glm::vec3(1, 0, 0));
    Steps(1);
    EXPECT_EQ(ball.transform().Position(), held + glm::vec3(1, 0, 0));

    ball.SetKinematic(false);
    Seconds(0.5f);
    const glm::vec3 p = ball.transform().Position();
    EXPECT_FLOAT_EQ(p.x, held.x + 1);  // released at rest, it falls straight down
    EXPECT_LT(p.y, held.y - 1.0f);
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.5f, 1e-3f);

    // Thrown again from rest, as a ball leaves the launcher.
    ball.SetVelocity({0, 0, 0});
    ball.AddForce({3, 4, 0}, ForceMode::Impulse);
    // No step is needed, and the impulse equals the velocity because the body's mass is 1.
    EXPECT_EQ(ball.Velocity(), glm::vec3(3, 4, 0));
}

TEST_F(BodyTest, FastBallDoesNotTunnelThroughAThinTable) {
    Box("table", {0, 0, 0}, {4, 0.02f, 4});
    RigidBody& ball = Ball("ball", {0, 2, 0}, 0.1f);
    // Checking only at the end of each step would see the centre at 2, 0.4 and then -1.2, never
    // touching the table, so the path between steps has to be tested too.
    ball.SetVelocity({0, -80, 0});  // 1.6 m per step
    Seconds(1);
    EXPECT_NEAR(ball.transform().Position().y, 0.01f + 0.1f, 0.01f);
}

TEST_F(BodyTest, BallThrownAtTheCupWallDoesNotPassThrough) {
    Cup("cup", {0, 0, 0});
    const float heights[] = {0.5f, 0.9f, 0.98f};  // mid-wall, near and at the rim
    for (float y : heights) {
        RigidBody& ball = Ball("ball", {-3, y, 0}, 0.1f);
        // Without gravity the ball meets the wall at exactly the height under test.
        ball.useGravity = false;
        ball.SetVelocity({40, 0, 0});  // 0.8 m per step against a 4 cm wall
        Seconds(0.3f);
        const glm::vec3 p = ball.transform().Position();
        // The ball may stop or bounce back, so only the side it ends on is checked.
        EXPECT_LT(p.x, -0.5f) << "thrown at height " << y;
        ball.gameObject().SetActive(false);
    }
}

TEST_F(BodyTest, BallThrownIntoAHollowCupEndsInsideIt) {
    CupCollider& cup = Cup("cup", {3, 0, 1});
    const glm::vec3 start{-2, 1.5f, 0};
    RigidBody& ball = Ball("ball", start, 0.15f);
    // On a body of mass 1 the impulse is the launch velocity itself.
    ball.AddForce(ArcVelocity(start, {3, 0.3f, 1}, 1.2f), ForceMode::Impulse);
    Seconds(3);
    const glm::vec3 p = ball.transform().Position();
    const float fromAxis = glm::length(glm::vec2(p.x - 3, p.z - 1));
    // The centre can come no closer to the inner wall than the ball's own radius.
    EXPECT_LT(fromAxis, cup.radius - cup.wallThickness - 0.15f + 0.01f);
    EXPECT_NEAR(p.y, cup.wallThickness + 0.15f, 0.01f);  // on the floor, not on a lid
    EXPECT_LT(glm::length(ball.Velocity()), 0.1f);
}

TEST_F(BodyTest, RestingBallFollowsAStaticBoxThatMovesAway) {
    BoxCollider& platform = Box("platform", {0, 0, 0}, {2, 0.2f, 2});
    RigidBody& ball = Ball("ball", {0, 0.3f, 0});
    Seconds(4);
    ASSERT_TRUE(ball.IsSleeping());
    // The sleeping ball has to wake when its support leaves; otherwise it would hang at 0.3.
    platform.transform().SetPosition({0, -1, 0});
    Seconds(2);
    EXPECT_NEAR(ball.transform().Position().y, -1 + 0.1f + 0.2f, 0.01f);
}

TEST_F(BodyTest, UnusableAuthoredValuesAreLoggedAndReplacedSettersRefuseThem) {
    LogCapture log;
    Box("table", {0, 0, 0}, {4, 1, 4});
    RigidBody& ball = Ball("ball", {0, 2, 0}, std::numeric_limits<float>::quiet_NaN());
    // Plain fields take any value without complaint; the bad ones are logged and replaced when the
    // world comes to use them.
    ball.mass = -3;
    Seconds(2);
    EXPECT_TRUE(log.Contains("unusable radius"));
    EXPECT_TRUE(log.Contains("unusable mass"));
    EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.01f);  // a tiny ball on the table

    auto& sphere = *ball.gameObject().GetComponent<SphereCollider>();
    // Setters throw instead, so the caller that passes a bad value learns of it at once.
    EXPECT_THROW(sphere.SetRadius(0), std::invalid_argument);
    EXPECT_THROW(ball.SetMass(std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_THROW(world.SetLayersCollide(0, 32, false), std::out_of_range);
}

// The positions of every body at every step of a busy little scene.
std::vector<glm::vec3> RunScene() {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Determinism");
    auto make = [&](const char* name, glm::vec3 p) -> GameObject& {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(p);
        return o;
    };
    make("table", {0, 0, 0}).AddComponent<BoxCollider>().size = {6, 0.2f, 6};
    make("cup", {1, 0.1f, 0}).AddComponent<CupCollider>();
    std::vector<RigidBody*> balls;
    for (int i = 0; i < 6; ++i) {
        // Each ball gets its own start and velocity, so they land and meet at different times. The
        // last one, i = 5, starts at (-0.5, 3.5, 1) with velocity (-0.5, 1, -1.5).
        GameObject& o = make("ball", {-2.0f + 0.3f * i, 1.0f + 0.5f * i, 0.2f * i});
        o.AddComponent<SphereCollider>().radius = 0.15f;
        RigidBody& body = o.AddComponent<RigidBody>();
        body.SetVelocity({2.0f - 0.5f * i, 1.0f, -0.3f * i});
        balls.push_back(&body);
    }
    std::vector<glm::vec3> positions;
    // Three seconds of simulation: 150 steps of six balls give 900 positions, stored step by step.
    for (int step = 0; step < 150; ++step) {
        engine.Step(0.02f);
        for (RigidBody* b : balls) positions.push_back(b->transform().Position());
    }
    return positions;
}

TEST(Determinism, TwoIdenticalRunsGiveIdenticalPositions) {
    const std::vector<glm::vec3> first = RunScene();
    const std::vector<glm::vec3> second = RunScene();
    ASSERT_EQ(first.size(), second.size());
    // Compared exactly, since even a rounding difference means the runs diverged. The index
    // locates it: 20 is ball 2 in step 3, both counted from zero.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "at " << i;
}

}  // namespace
}  // namespace engine::physics::testing
