/*
 * Passes a body's authored settings, velocities and forces on to its Bullet counterpart. The
 * setters store the field first and then notify the world if there is one, so a body outside a
 * world just keeps the value. Velocities have two homes: velocity_ and angularVelocity_ while
 * entry_ is null, and the Bullet body once it is set. Nothing here assigns world_ or entry_, so
 * they are tested before use.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/physics/BulletObjects.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

namespace {
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void RigidBody::OnEnable() {
    PhysicsSystem::WorldOf(scene()).Add(*this);
}

void RigidBody::OnDisable() {
    if (world_) world_->Remove(*this);
}

void RigidBody::SetMass(float value) {
    // Zero is refused because Bullet takes a mass of 0 to mean a static body. The throw comes
    // before the store, so a rejected value leaves the old mass in place.
    if (!std::isfinite(value) || !(value > 0.0f))
        throw std::invalid_argument("Body mass must be finite and above 0");
    mass = value;
    if (world_) world_->BodyPropertiesChanged(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic) return;
    isKinematic = kinematic;
    if (world_) world_->BodyMotionChanged(*this);
}

void RigidBody::SetUseGravity(bool enabled) {
    if (enabled == useGravity) return;
    useGravity = enabled;
    if (world_) world_->BodyMotionChanged(*this);
}

void RigidBody::SetDamping(float linear, float angular) {
    linearDamping = linear;
    angularDamping = angular;
    if (world_) world_->BodyPropertiesChanged(*this);
}

glm::vec3 RigidBody::Velocity() const {
    // With an entry, SetVelocity writes only to Bullet, so velocity_ may be out of date and must
    // not be read.
    if (!entry_) return velocity_;
    return ToGlm(entry_->rigid->getLinearVelocity());
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity) || isKinematic) return;
    if (!entry_) {
        velocity_ = velocity;
        return;
    }
    entry_->rigid->setLinearVelocity(ToBt(velocity));
    // Bullet does not wake a sleeping body when its velocity is set; without this the new velocity
    // would not move it.
    entry_->rigid->activate(true);
}

glm::vec3 RigidBody::AngularVelocity() const {
    if (!entry_) return angularVelocity_;
    return ToGlm(entry_->rigid->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity) || isKinematic) return;
    if (!entry_) {
        angularVelocity_ = velocity;
        return;
    }
    entry_->rigid->setAngularVelocity(ToBt(velocity));
    entry_->rigid->activate(true);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!entry_ || isKinematic || !Finite(force)) return;
    btRigidBody& rb = *entry_->rigid;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels that: an
            // acceleration of 3 on a mass of 2 becomes a force of 6, and 6 / 2 is 3 again.
            rb.applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb.setLinearVelocity(rb.getLinearVelocity() + f);
            break;
    }
    rb.activate(true);
}

void RigidBody::AddExplosionForce(float strength, const glm::vec3& centre, float radius,
                                  float upwardModifier, ForceMode mode) {
    if (!entry_ || isKinematic) return;
    if (!std::isfinite(strength) || !Finite(centre) || !std::isfinite(radius) ||
        !std::isfinite(upwardModifier) || !(radius > 0.0f))
        return;
    // The transform, not Bullet's copy, which a body riding on another only
    // catches up with at the next step.
    const glm::vec3 p = transform().Position();
    const float distance = glm::length(p - centre);
    if (distance > radius) return;
    // Only the direction uses the lowered point; the falloff keeps the distance to the real
    // centre. With strength 10, radius 4, upwardModifier 4, centre at the origin and the body at
    // (3, 0, 0), the magnitude is 10 * (1 - 3/4) = 2.5, the direction (3, 4, 0) / 5, and the
    // result (1.5, 2, 0).
    const glm::vec3 seenFrom = centre - glm::vec3(0.0f, upwardModifier, 0.0f);
    const glm::vec3 away = p - seenFrom;
    const float length = glm::length(away);
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (strength * (1.0f - distance / radius)), mode);
}

bool RigidBody::IsSleeping() const {
    // A kinematic body, or one without an entry, reports awake whatever Bullet's activation state
    // is.
    return entry_ && !isKinematic && !entry_->rigid->isActive();
}

void RigidBody::WakeUp() {
    if (entry_) entry_->rigid->activate(true);
}

}  // namespace engine::physics
