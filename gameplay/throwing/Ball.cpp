/*
 * Flight runs on a queue of launch impulses: ChainThrowBall fills it and launches the first, each
 * bouncing contact launches the next, and DestroyBall empties it. SetStartPosition holds the body
 * kinematic until ThrowBall makes it dynamic, and a burst makes it kinematic again.
 * OnCollisionEnter picks burst, bounce or cup pull from what the hit object answers.
 */
#include "gameplay/throwing/Ball.h"

#include "engine/core/GameObject.h"
#include "gameplay/haptics/TapticBroker.h"
#include "gameplay/trajectory/Hittables.h"

namespace Gameplay {

float Ball::Radius() const {
    const auto* collider = sphereCollider.Get();
    return collider ? collider->WorldRadius() : 0.0f;
}

void Ball::ThrowBall(const glm::vec3& velocity) {
    engine::physics::RigidBody* body = ballRigidbody.Get();
    if (!body) return;
    body->SetKinematic(false);
    // Clearing the velocity keeps the speed of the arc before out of the new launch.
    body->SetVelocity(glm::vec3(0.0f));
    body->AddForce(velocity, engine::physics::ForceMode::Impulse);
}

void Ball::ChainThrowBall(std::vector<glm::vec3> velocities) {
    if (velocities.empty()) return;
    chainVelocities = std::move(velocities);
    OnBallThrownEvent(*this);
    ThrowNextInChain();
}

void Ball::ThrowNextInChain() {
    if (chainVelocities.empty()) return;
    const glm::vec3 next = chainVelocities.front();
    chainVelocities.erase(chainVelocities.begin());
    ThrowBall(next);
}

void Ball::DestroyBall() {
    TapticBroker::Vibrate(TaptickValue::ImpactMedium);
    chainVelocities.clear();
    engine::physics::RigidBody* body = ballRigidbody.Get();
    // The velocity is read while the body is still dynamic, so the pieces inherit the motion of
    // the impact.
    if (BallExplosion* explosion = ballExplosion.Get())
        explosion->Explode(body ? body->Velocity() : glm::vec3(0.0f));
    if (body) body->SetKinematic(true);
    if (auto* collider = sphereCollider.Get()) collider->SetEnabled(false);
    onBallDestroyedEvent();
}

void Ball::SetStartPosition(const glm::vec3& position) {
    if (engine::physics::RigidBody* body = ballRigidbody.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetKinematic(true);
    }
    transform().SetPosition(position);
}

void Ball::OnCollisionEnter(const engine::physics::Collision& collision) {
    if (!collision.collider) return;
    engine::GameObject& other = collision.collider->gameObject();
    const AbstractHittable* hittable = other.GetComponent<AbstractHittable>();
    if (!hittable) return;
    if (hittable->ShouldDestroyBall()) {
        DestroyBall();
    } else if (hittable->ShouldRecalculateTrajectory()) {
        OnBallBouncedEvent(*this);
        ThrowNextInChain();
    } else {
        const glm::vec3 toBall = transform().Position() - other.transform().Position();
        const float length = glm::length(toBall);
        // The length test comes first to avoid dividing by zero. An offset of (0.3, 1, 0) gives
        // about 0.96 and is pulled in; (0.5, 1, 0) gives about 0.89 and is left alone.
        if (length <= 0.0f || glm::dot(toBall / length, glm::vec3(0, 1, 0)) <= CUP_PULL_DOT) return;
        engine::physics::RigidBody* body = ballRigidbody.Get();
        if (!body) return;
        body->SetVelocity(glm::vec3(0.0f));
        body->AddForce(-toBall, engine::physics::ForceMode::Impulse);
    }
}

void Ball::OnDestroy() {
    onBallDestroyedEvent.Clear();
}

}  // namespace Gameplay
