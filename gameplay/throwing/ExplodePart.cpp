#include "gameplay/throwing/ExplodePart.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

namespace Gameplay {

void ExplodePart::Awake() {
    engine::GameObject& o = gameObject();
    meshRenderer = o.GetComponent<engine::render::MeshRenderer>();
    mainRigidbody = o.GetComponent<engine::physics::RigidBody>();
    mainCollider = o.GetComponent<engine::physics::Collider>();
    if (auto* r = meshRenderer.Get()) r->SetEnabled(false);
    // Out of the physics world until the burst: it would only follow the ball.
    if (auto* b = mainRigidbody.Get()) {
        b->SetKinematic(true);
        b->SetEnabled(false);
    }
    if (auto* c = mainCollider.Get()) c->SetEnabled(false);
}

void ExplodePart::OnDestroy() {
    lifetime_.Kill();
}

void ExplodePart::AddForce(const ExplosionSettings& settings) {
    AddForce(glm::vec3(0.0f), settings);
}

void ExplodePart::AddForce(const glm::vec3& velocity, const ExplosionSettings& settings) {
    if (auto* c = mainCollider.Get()) c->SetEnabled(true);
    if (auto* r = meshRenderer.Get()) r->SetEnabled(true);
    if (auto* b = mainRigidbody.Get()) {
        b->SetEnabled(true);  // joins the world where the burst finds it
        b->SetKinematic(false);
        b->SetUseGravity(true);
        b->SetVelocity(velocity);
        b->AddExplosionForce(settings.Force, settings.Point, settings.Radius,
                             settings.UpwardsModifier);
    }
    flying_ = true;
    lifetime_.Kill();
    const float seconds = engine::Random::Shared().Range(MIN_LIFETIME, MAX_LIFETIME);
    lifetime_ = engine()
                    .Get<engine::TweenManager>()
                    .Sequence()
                    .AppendInterval(seconds)
                    .AppendCallback([this] {
                        flying_ = false;
                        gameObject().SetActive(false);
                    })
                    .SetLink(*this);
}

}  // namespace Gameplay
