/*
 * Connects a collider to its scene's physics world and guards the sizes its shape is built from.
 * Enabling adds it to the world and disabling removes it. In between, the setters store a value
 * first and then notify the world, if there is one.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletObjects.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

namespace {
// Small enough to be harmless, large enough for Bullet's margins.
constexpr float kMinSize = 1e-3f;
}  // namespace

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

void Collider::OnEnable() {
    PhysicsSystem::WorldOf(scene()).Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

// Setting the current value again returns early, so the world is not told.
void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger) return;
    isTrigger = trigger;
    if (world_) world_->ColliderChanged(*this, true);
}

void Collider::SetCenter(const glm::vec3& offset) {
    center = offset;
    ShapeChanged();
}

void Collider::SetFriction(float value) {
    friction = value;
    ShapeChanged();
}

void Collider::SetBounciness(float value) {
    bounciness = value;
    ShapeChanged();
}

// With no world there is nobody to notify, and the stored field alone carries the change.
void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(*this, false);
}

RigidBody* Collider::AttachedRigidBody() const {
    return entry_ && entry_->owner ? entry_->owner->body : nullptr;
}

int Collider::Layer() const {
    return gameObject().Layer();
}

bool Collider::CompareTag(std::string_view tag) const {
    return gameObject().CompareTag(tag);
}

float Collider::CheckedSize(float value) {
    if (!std::isfinite(value) || !(value > 0.0f))
        throw std::invalid_argument("Collider sizes must be finite and above 0");
    return value;
}

// Stricter than CheckedSize: 0.0005 passes a setter, yet is raised to 0.001 here. The value
// arrives already scaled, so a tiny or zero scale is caught too.
float Collider::UsableSize(float value, const char* field) const {
    if (std::isfinite(value) && value >= kMinSize) return value;
    Log::Error("Collider on '{}' has an unusable {} ({}); using {}", gameObject().Name(), field,
               value, kMinSize);
    return kMinSize;
}

}  // namespace engine::physics
