#pragma once
// One piece of a ball's burst: hidden and out of the physics world (its body
// kinematic and switched off, its collider off) inside the intact ball until
// the ball explodes, then thrown by the explosion and switched off two to
// three seconds later, or at once when it falls into a cup: a piece resting
// in a cup would read as a hit.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace Gameplay {

struct ExplosionSettings {
    float Force = 0.0f;
    glm::vec3 Point{0.0f};  // world position
    float Radius = 0.0f;
    float UpwardsModifier = 0.0f;
};

class ExplodePart : public engine::Component, public engine::physics::ICollisionHandler {
public:
    static constexpr float MIN_LIFETIME = 2.0f;
    static constexpr float MAX_LIFETIME = 3.0f;

    engine::Ref<engine::render::MeshRenderer> meshRenderer;
    engine::Ref<engine::physics::RigidBody> mainRigidbody;
    engine::Ref<engine::physics::Collider> mainCollider;

    void Awake() override;
    void OnDestroy() override;

    void AddForce(const ExplosionSettings& settings);
    void AddForce(const glm::vec3& velocity, const ExplosionSettings& settings);

    // Whether the piece has been thrown (and not yet switched off).
    bool IsFlying() const { return flying_; }

    void OnCollisionEnter(const engine::physics::Collision& collision) override;

private:
    void SwitchOff();

    engine::Sequence lifetime_;
    bool flying_ = false;
};

}  // namespace Gameplay
