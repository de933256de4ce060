/*
 * Bursts a ball directly, without a stage or a throw, once with a particle flash in its list and
 * once with that list left empty, and expects the ball's mesh to be hidden both times.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/throwing/BallExplosion.h"

namespace {

using Gameplay::BallExplosion;

TEST(BallExplosionTest, TheBurstHidesTheBallAndFlashesWithOrWithoutAFlash) {
    for (const bool withFlash : {true, false}) {
        SCOPED_TRACE(withFlash ? "with a flash" : "without one");
        engine::Engine engine;
        engine::Scene& scene = engine.scenes().CreateScene("Game");
        engine::GameObject& ball = scene.CreateObject("Ball");
        auto& mesh = ball.AddComponent<engine::render::MeshRenderer>();
        auto& explosion = ball.AddComponent<BallExplosion>();
        explosion.fullBall = &mesh;
        engine::render::ParticleSystem* flash = nullptr;
        if (withFlash) {
            flash = &scene.CreateObject("Flash", &ball.transform())
                         .AddComponent<engine::render::ParticleSystem>();
            explosion.flashes.emplace_back(flash);
        }
        engine.Step(0.0f);
        // Silent before the burst, so that the check after it shows that Explode started the
        // emission and not the particle system by itself.
        if (flash) {
            EXPECT_FALSE(flash->IsEmitting());
        }
        explosion.Explode({1, 2, 0});
        EXPECT_FALSE(mesh.Enabled());
        if (flash) {
            EXPECT_TRUE(flash->IsEmitting());
        }
    }
}

}  // namespace
