/*
 * Keeps a fragment dormant until a burst, then hands it to physics and takes it out again on
 * whichever comes first, a random timer or a landing in a cup. Awake looks up the three
 * components, and each use copes with one that is missing. Both endings go through SwitchOff,
 * which clears flying_ and deactivates the whole object.
 */
#include "gameplay/throwing/ExplodePart.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CupCollider.h"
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
    // The timer's callback holds a raw this, so it must not outlive the component.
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
        // The starting velocity goes in before the explosion, so that the burst adds to it.
        b->SetVelocity(velocity);
        b->AddExplosionForce(settings.Force, settings.Point, settings.Radius,
                             settings.UpwardsModifier);
    }
    flying_ = true;
    // A second burst starts the wait afresh; the old timer would cut it short.
    lifetime_.Kill();
    const float seconds = engine::Random::Shared().Range(MIN_LIFETIME, MAX_LIFETIME);
    lifetime_ = engine()
                    .Get<engine::TweenManager>()
                    .Sequence()
                    .AppendInterval(seconds)
                    .AppendCallback([this] { SwitchOff(); })
                    .SetLink(*this);
}

void ExplodePart::OnCollisionEnter(const engine::physics::Collision& collision) {
    const auto* cup = dynamic_cast<const engine::physics::CupCollider*>(collision.collider);
    if (!flying_ || !cup) return;
    // Touching a cup from inside its walls, below the rim: the piece is in it.
    const glm::vec3 local =
        cup->transform().InverseTransformPoint(transform().Position()) - cup->center;
    // With radius 0.5 and wallThickness 0.1, the piece's centre must lie within 0.4 of the cup's
    // axis; comparing squares avoids a root.
    const float inner = cup->radius - cup->wallThickness;
    if (local.y < cup->height && local.x * local.x + local.z * local.z < inner * inner) {
        lifetime_.Kill();
        SwitchOff();
    }
}

void ExplodePart::SwitchOff() {
    flying_ = false;
    gameObject().SetActive(false);
}

}  // namespace Gameplay
