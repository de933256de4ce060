/*
 * Drives a particle system on an object at height 2, with a fixed seed, and checks how many
 * particles live and how they move. Each test sets the public fields first and then calls Play,
 * which emits the burst straight away. Time moves on either through whole engine frames or through
 * Simulate, which advances just the one system.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;
using namespace engine::render;

namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Test");
    ParticleSystem& ps = [this]() -> ParticleSystem& {
        GameObject& o = scene.CreateObject("fx");
        o.transform().SetLocalPosition({0, 2, 0});
        auto& p = o.AddComponent<ParticleSystem>();
        p.randomSeed = 42;
        return p;
    }();
};

TEST_F(ParticleSystemTest, ABurstComesAtOnceAndLivesItsLifetime) {
    ps.burstCount = 10;
    ps.duration = 0.5f;
    ps.startLifetime = 0.5f;
    ps.startSpeed = 0.0f;
    ps.gravityModifier = 0.0f;
    ps.Play();
    ASSERT_EQ(ps.Particles().size(), 10u);
    engine.Step(0.0f);  // Start
    engine.Step(0.25f);
    ASSERT_EQ(ps.Particles().size(), 10u);
    // Half of the 0.5 s lifetime has passed, so alpha has dropped from 1 to 0.5.
    EXPECT_NEAR(ps.Particles()[0].color.a, 0.5f, 1e-4f);  // fading out
    EXPECT_NEAR(ps.Particles()[0].position.y, 2.0f, 1e-5f);
    EXPECT_TRUE(ps.IsAlive());
    // Brings the age to 0.55 s, past both the lifetime and the duration.
    engine.Step(0.3f);
    EXPECT_TRUE(ps.Particles().empty());
    EXPECT_FALSE(ps.IsAlive());  // one cycle, not looping
}

TEST_F(ParticleSystemTest, ParticlesFlyInTheConeAndFall) {
    ps.burstCount = 50;
    ps.coneAngle = 20.0f;
    ps.startSpeed = 4.0f;
    ps.Play();
    for (const Particle& p : ps.Particles()) {
        const glm::vec3 d = glm::normalize(p.velocity);
        EXPECT_GE(d.y, std::cos(glm::radians(20.0f)) - 1e-4f);
    }
    const float vy = ps.Particles()[0].velocity.y;
    ps.Simulate(0.1f);
    // Gravity of 9.81 over 0.1 s takes 0.981 off the upward speed.
    EXPECT_NEAR(ps.Particles()[0].velocity.y, vy - 0.981f, 1e-3f);
    EXPECT_GT(ps.WorldBounds().max.y, 2.0f);
}

TEST_F(ParticleSystemTest, LoopingRepeatsTheBurstAndRateEmitsOverTime) {
    ps.looping = true;
    ps.duration = 1.0f;
    ps.burstCount = 5;
    ps.rateOverTime = 10.0f;
    ps.startLifetime = 10.0f;
    ps.Play();
    // The 10 s lifetime keeps particles from expiring during this test, so the count can only grow
    // until Stop.
    for (int i = 0; i < 10; ++i) ps.Simulate(0.1f);
    EXPECT_EQ(ps.Particles().size(), 5u + 10u + 5u);  // burst, one second of rate, next burst

    ps.maxParticles = 22;
    // Another second would add 10 + 5 to the 20 alive, making 35, but the cap holds the count at
    // 22.
    for (int i = 0; i < 10; ++i) ps.Simulate(0.1f);
    EXPECT_EQ(ps.Particles().size(), 22u);

    ps.Stop(true);
    EXPECT_FALSE(ps.IsAlive());
    // Looping is still on, so this shows that a stopped system does not begin another cycle.
    ps.Simulate(1.0f);
    EXPECT_TRUE(ps.Particles().empty());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticlesAndFrozenTimeHoldsThem) {
    ps.burstCount = 4;
    ps.Play();
    GameObject& other = scene.CreateObject("twin");
    other.transform().SetLocalPosition({0, 2, 0});
    auto& twin = other.AddComponent<ParticleSystem>();
    twin.randomSeed = 42;
    twin.burstCount = 4;
    twin.Play();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ps.Particles()[i].velocity, twin.Particles()[i].velocity);

    engine.Step(0.0f);
    // With the scale at 0, the half second stepped below must reach the particles as no time.
    engine.time().SetTimeScale(0.0f);
    const glm::vec3 before = ps.Particles()[0].position;
    engine.Step(0.5f);
    EXPECT_EQ(ps.Particles()[0].position, before);
}

}  // namespace
