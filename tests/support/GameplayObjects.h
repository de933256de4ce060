#pragma once
// Gameplay objects built in code the way their templates would make them,
// shared by the gameplay tests and benchmarks: a helper to place an object
// and the ball with its burst pieces.
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/Layers.h"
#include "gameplay/throwing/Ball.h"

namespace gameplay_testing {

using namespace Gameplay;
namespace phys = engine::physics;

constexpr float kBallRadius = 0.2f;
constexpr glm::vec3 kSpawn{0.0f, 1.0f, 0.0f};
constexpr float kCupAimHeight = 0.9f;
// The marker rests a little above the table, so a bounce arc starting on it
// does not begin inside the table.
constexpr float kMarkerHeight = 0.3f;

inline engine::GameObject& Make(engine::Scene& scene, const char* name, engine::Transform* parent,
                                glm::vec3 position, int layer = Layers::Default) {
    engine::GameObject& o = scene.CreateObject(name, parent);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    return o;
}

// The ball as its template would make it: body, sphere and six hidden pieces.
inline engine::GameObject& MakeBall(engine::Scene& scene) {
    engine::GameObject& o = Make(scene, "Ball", nullptr, {0, 0, 0}, Layers::Ball);
    auto& sphere = o.AddComponent<phys::SphereCollider>();
    sphere.radius = kBallRadius;
    auto& body = o.AddComponent<phys::RigidBody>();
    auto& look = o.AddComponent<engine::render::MeshRenderer>();
    auto& explosion = o.AddComponent<BallExplosion>();
    explosion.fullBall = &look;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& piece =
            Make(scene, "Piece", &o.transform(),
                 {0.08f * (i % 3 - 1), 0.08f * (i / 3) - 0.04f, 0.0f}, Layers::BallPieces);
        piece.AddComponent<phys::SphereCollider>().radius = 0.05f;
        piece.AddComponent<phys::RigidBody>().mass = 0.1f;
        piece.AddComponent<engine::render::MeshRenderer>();
        piece.AddComponent<ExplodePart>();
    }
    auto& ball = o.AddComponent<Ball>();
    ball.ballRigidbody = &body;
    ball.sphereCollider = &sphere;
    ball.ballExplosion = &explosion;
    return o;
}

}  // namespace gameplay_testing
